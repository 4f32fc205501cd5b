#pragma once
#include "platform/engine/engine.h"

namespace sl {

// A panel's opening animation: it grows from a smaller size to full size with a little overshoot.
class PanelPopIn : public Component {
public:
    float duration = 0.35f;  // seconds of real time, so it plays at any time scale
    float startScale = 0.6f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float elapsed_ = 0.f;
};

}  // namespace sl
