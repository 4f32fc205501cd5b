#include "gameplay/car_reset.h"

#include <cmath>
#include <vector>

#include "gameplay/road_rescue.h"
#include "gameplay/screen_fade.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

void CarReset::Update() {
    VehicleController* vc = gameObject().getInChildren<VehicleController>(true);
    RigidBody* body = gameObject().get<RigidBody>();
    const std::vector<ScreenFade*>& fades = engine().CachedObjectsOfType<ScreenFade>();
    bool fading = !fades.empty() && fades.front()->busy();
    if (!vc || !body || !vc->isActiveAndEnabled() || vc->heldAtLine() || fading) {
        tipped_ = stuck_ = 0.f;
        return;
    }
    const float dt = engine().time().deltaTime;
    bool onItsSide = glm::dot(transform().up(), kUp) < 0.5f && glm::length(body->velocity()) < 2.f;
    bool stuck = vc->throttleInput() >= 0.1f && std::abs(vc->speedKmh()) < stuckKmh;
    tipped_ = onItsSide ? tipped_ + dt : 0.f;
    stuck_ = stuck ? stuck_ + dt : 0.f;
    if (tipped_ >= tippedSeconds || stuck_ >= stuckSeconds) PutRight();
}

void CarReset::PutRight() {
    tipped_ = stuck_ = 0.f;
    if (auto pose = roadPoseNear(engine(), transform().position()))
        rescueCar(engine(), Ref<GameObject>(gameObject()), *pose);
}

}  // namespace sl
