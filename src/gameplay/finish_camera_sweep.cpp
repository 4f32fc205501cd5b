#include "gameplay/finish_camera_sweep.h"

#include <algorithm>

namespace sl {

void FinishCameraSweep::OnEnable() {
    sweeping_ = false;
    written_ = Vec3(1e30f);
}

void FinishCameraSweep::LateUpdate() {
    Transform& self = transform();
    // A pose given since the last frame (the finish trigger sets it) becomes the new target.
    if (self.position() != written_) {
        targetPos_ = self.position();
        targetRot_ = self.rotation();
        startPos_ = from ? from->transform().position() : targetPos_;
        startRot_ = from ? from->transform().rotation() : targetRot_;
        t_ = 0.f;
        sweeping_ = true;
    }
    if (!sweeping_) return;
    t_ = std::min(1.f, t_ + engine().time().unscaledDeltaTime / duration);
    float s = t_ * t_ * (3.f - 2.f * t_);
    self.setPositionAndRotation(glm::mix(startPos_, targetPos_, s), glm::slerp(startRot_, targetRot_, s));
    written_ = self.position();
    if (t_ >= 1.f) sweeping_ = false;
}

}  // namespace sl
