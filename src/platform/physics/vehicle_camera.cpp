#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

GameObject* VehicleCamera::currentTarget() {
    if (GameObject* t = target.get()) return t;
    return engine().FindWithTag("Player");
}

void VehicleCamera::snapBehind() { placed_ = false; }

void VehicleCamera::LateUpdate() {
    GameObject* car = currentTarget();
    if (!car) return;
    if (followed_.get() != car) {
        followed_ = Ref<GameObject>(car);
        if (auto* config = car->get<VehicleCameraConfig>()) chaseDistance = config->chaseDistance;
        placed_ = false;
    }
    Engine& e = engine();
    if (e.input().GetKeyDown(Key::R)) snapBehind();
    Transform& self = transform();
    Transform& t = car->transform();
    // Follow the car's heading on the ground plane, so a jump's pitch and a roll do not swing the view.
    Vec3 ahead = t.forward();
    ahead.y = 0.f;
    if (glm::length(ahead) < 0.1f) ahead = self.forward();
    ahead.y = 0.f;
    ahead = glm::length(ahead) > 0.01f ? glm::normalize(ahead) : kForward;
    Vec3 look = t.position() + Vec3(0, 1.1f, 0);
    Vec3 wanted = look - ahead * chaseDistance + Vec3(0, height, 0);

    float dt = e.time().deltaTime;
    float blend = placed_ ? 1.f - std::exp(-smoothing * dt) : 1.f;
    Vec3 from = placed_ ? self.position() : wanted;
    Vec3 next = from + (wanted - from) * blend;
    lookPoint_ = placed_ ? lookPoint_ + (look - lookPoint_) * (1.f - std::exp(-smoothing * 2.f * dt)) : look;
    placed_ = true;

    // Keep out of the track: if a ramp or wall lies between the car and the camera, come in front of it.
    if (PhysicsWorld* w = PhysicsWorld::of(e)) {
        RayHit hit;
        int solid = static_cast<int>(CollisionLayer::Track) | static_cast<int>(CollisionLayer::Prop);
        if (w->raycast(look, next, solid, hit)) {
            Vec3 dir = next - look;
            float len = glm::length(dir);
            if (len > 0.01f) next = look + dir / len * std::max(hit.distance - 0.4f, 0.5f) + hit.normal * 0.2f;
        }
    }
    Vec3 view = lookPoint_ - next;
    if (glm::length(view) < 0.01f) return;
    Quat rotation = glm::quatLookAtRH(glm::normalize(view), kUp);
    self.setPositionAndRotation(next, rotation);
}

}  // namespace sl
