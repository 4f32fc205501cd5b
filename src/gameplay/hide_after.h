#pragma once
#include "platform/engine/engine.h"

namespace sl {

// Switches its object off `seconds` of game time after it is enabled (a passing notice).
class HideAfter : public Component {
public:
    float seconds = 1.f;
    void OnEnable() override;
    void hide();
};

}  // namespace sl
