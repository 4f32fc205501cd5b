#pragma once
#include "platform/engine/engine.h"

namespace sl {

// A spinning decoration: turns by `direction` x `speed` degrees about its own axes every frame.
class Rotator : public Component {
public:
    Vec3 direction{0.f, 1.f, 0.f};
    float speed = 1.f;
    void Update() override;
};

}  // namespace sl
