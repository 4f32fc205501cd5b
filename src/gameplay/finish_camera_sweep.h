#pragma once
#include "platform/engine/engine.h"

namespace sl {

// On the finish camera: when it is switched on and given its pose, it sweeps there from the chase
// camera's view instead of cutting, turning on the way to keep the car in the middle of the picture,
// and goes on following the car with its eyes while it rolls to a halt. The way there follows the
// road through the finish arch before it swings out to the side, clear of the arch's posts.
class FinishCameraSweep : public Component {
public:
    Ref<GameObject> from;    // the chase camera
    Ref<GameObject> follow;  // what it keeps in view; empty: the level's car
    float duration = 1.5f;
    float carAsideDegrees = 12.f;  // how far right of the middle the car is framed

    void OnEnable() override;
    void LateUpdate() override;

private:
    GameObject* followed() const;
    bool sweeping_ = false;
    float t_ = 0.f;
    Vec3 startPos_{0.f}, bendPos_{0.f}, targetPos_{0.f}, written_{0.f};
    Quat startRot_{1, 0, 0, 0}, targetRot_{1, 0, 0, 0};
};

}  // namespace sl
