#pragma once
#include "platform/engine/engine.h"

namespace sl {

// On the finish camera: when it is switched on and given its pose, it sweeps there from the chase
// camera's view instead of cutting.
class FinishCameraSweep : public Component {
public:
    Ref<GameObject> from;  // the chase camera
    float duration = 1.5f;

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool sweeping_ = false;
    float t_ = 0.f;
    Vec3 startPos_{0.f}, targetPos_{0.f}, written_{0.f};
    Quat startRot_{1, 0, 0, 0}, targetRot_{1, 0, 0, 0};
};

}  // namespace sl
