#include "gameplay/finish_camera_sweep.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/game_play_controller.h"

namespace sl {

namespace {
// Looks from `eye` at `at`, or keeps `fallback` when they nearly coincide.
Quat lookingAt(Vec3 eye, Vec3 at, Quat fallback) {
    Vec3 d = at - eye;
    if (glm::length(d) < 0.01f) return fallback;
    return glm::quatLookAt(glm::normalize(d), kUp);
}
}  // namespace

GameObject* FinishCameraSweep::followed() const {
    if (follow) return follow.get();
    GamePlayController_Zell* level = GamePlayController_Zell::instance.get();
    return level ? level->car.get() : nullptr;
}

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
    GameObject* car = followed();
    const float dt = engine().time().unscaledDeltaTime;
    if (!sweeping_) {
        if (!car) return;
        // The car rolls on a little: keep it in the middle of the picture.
        Quat look = lookingAt(self.position(), car->transform().position() + kUp * 0.6f, self.rotation());
        self.setRotation(glm::slerp(self.rotation(), look, 1.f - std::exp(-4.f * dt)));
        return;
    }
    t_ = std::min(1.f, t_ + dt / duration);
    float s = t_ * t_ * (3.f - 2.f * t_);
    Vec3 at = glm::mix(startPos_, targetPos_, s);
    Quat end = car ? lookingAt(at, car->transform().position() + kUp * 0.6f, targetRot_) : targetRot_;
    self.setPositionAndRotation(at, glm::slerp(startRot_, end, s));
    written_ = self.position();
    if (t_ >= 1.f) sweeping_ = false;
}

}  // namespace sl
