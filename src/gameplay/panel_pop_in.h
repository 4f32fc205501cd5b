#pragma once
#include "platform/engine/engine.h"

namespace sl {

// A panel's opening animation: it grows from a smaller size to full size with a little overshoot.
class PanelPopIn : public Component {
public:
    float duration = 0.35f;  // seconds of real time, so it plays at any time scale
    float startScale = 0.6f;
    float delay = 0.f;       // real seconds before it starts growing (hidden until then)
    Ref<GameObject> target;  // what grows: a dialog's card rather than its shade; empty: this object

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Transform& grown() const;
    float elapsed_ = 0.f;
};

}  // namespace sl
