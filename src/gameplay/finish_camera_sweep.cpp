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

// The chase camera sits behind the car on the road, and the car has just passed under the finish
// arch: a straight line to a pose beside the track ahead grazes (or goes through) the arch's post on
// that side, and hides the car behind it on the way. The sweep follows the car along the road
// first, through the middle of the arch, and only then swings out to the side, so the posts stay
// clear of the camera and of its view of the car. A pose behind or level with the start needs no
// bend.
Vec3 bendFor(Vec3 start, Quat startRot, Vec3 target) {
    Vec3 ahead = startRot * Vec3(0.f, 0.f, -1.f);
    ahead.y = 0.f;
    if (glm::length(ahead) < 0.01f) return glm::mix(start, target, 0.5f);
    ahead = glm::normalize(ahead);
    float along = glm::dot(target - start, ahead);
    if (along <= 0.f) return glm::mix(start, target, 0.5f);
    return start + along * ahead;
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
        bendPos_ = bendFor(startPos_, startRot_, targetPos_);
        t_ = 0.f;
        sweeping_ = true;
    }
    GameObject* car = followed();
    const float dt = engine().time().unscaledDeltaTime;
    // The car is framed a little right of the middle: the loading overlay's medium rectangle takes
    // the bottom-left corner during the finish.
    const Quat aside = glm::angleAxis(glm::radians(carAsideDegrees), Vec3(0.f, 1.f, 0.f));
    if (!sweeping_) {
        if (!car) return;
        // The car rolls on a little: keep it where the sweep framed it.
        Quat look =
            lookingAt(self.position(), car->transform().position() + kUp * 0.6f, self.rotation()) * aside;
        self.setRotation(glm::slerp(self.rotation(), look, 1.f - std::exp(-4.f * dt)));
        return;
    }
    t_ = std::min(1.f, t_ + dt / duration);
    float s = t_ * t_ * (3.f - 2.f * t_);
    // A quadratic curve through the bend: along the track first, then out to the side.
    float r = 1.f - s;
    Vec3 at = r * r * startPos_ + 2.f * r * s * bendPos_ + s * s * targetPos_;
    Quat end = car ? lookingAt(at, car->transform().position() + kUp * 0.6f, targetRot_) * aside : targetRot_;
    self.setPositionAndRotation(at, glm::slerp(startRot_, end, s));
    written_ = self.position();
    if (t_ >= 1.f) sweeping_ = false;
}

}  // namespace sl
