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

void VehicleCamera::snapBehind() {
    placed_ = false;
}

void VehicleCamera::LateUpdate() {
    GameObject* car = currentTarget();
    if (!car) return;
    if (followed_.get() != car) follow(*car);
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
    Vec3 from = placed_ ? steady_ : wanted;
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
            if (len > 0.01f)
                next = look + dir / len * std::max(hit.distance - 0.4f, 0.5f) + hit.normal * 0.2f;
        }
    }
    Vec3 view = lookPoint_ - next;
    if (glm::length(view) < 0.01f) return;
    steady_ = next;
    Quat rotation = glm::quatLookAtRH(glm::normalize(view), kUp);
    self.setPositionAndRotation(next + rotation * shakeOffset(dt), rotation);
}

void VehicleCamera::follow(GameObject& car) {
    followed_ = Ref<GameObject>(car);
    if (auto* config = car.get<VehicleCameraConfig>()) chaseDistance = config->chaseDistance;
    placed_ = false;
    VehicleController* vc = car.get<VehicleController>();
    if (!vc) return;
    // The handlers outlive neither side: each checks that this camera still follows that car.
    Ref<VehicleCamera> self(this);
    Ref<GameObject> followedCar(car);
    vc->events().hardLanding.add([self, followedCar](const CarLanding& l) {
        if (self && self->followed_ == followedCar)
            self->shake(std::clamp((l.speed - 3.f) / 12.f, 0.1f, 0.6f));
    });
    vc->events().hit.add([self, followedCar](const CarHit& h) {
        if (self && self->followed_ == followedCar)
            self->shake(std::clamp(h.speedChange / 18.f, 0.15f, 0.9f));
    });
}

void VehicleCamera::shake(float amount) {
    trauma_ = std::clamp(trauma_ + amount, 0.f, 1.f);
}

// A smooth wobble in the camera's own frame, strongest right after the blow.
Vec3 VehicleCamera::shakeOffset(float dt) {
    if (trauma_ <= 0.f) return Vec3(0.f);
    shakeClock_ += dt;
    float t = shakeClock_, k = trauma_ * trauma_ * 0.45f;
    trauma_ = std::max(0.f, trauma_ - 1.3f * dt);
    return Vec3(std::sin(t * 37.f) * 0.6f + std::sin(t * 61.f + 1.3f) * 0.4f,
                std::sin(t * 43.f + 2.1f) * 0.6f + std::sin(t * 71.f + 0.4f) * 0.4f, 0.f) *
           k;
}

}  // namespace sl
