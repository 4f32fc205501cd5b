#pragma once
// The Bullet side of a VehicleController, shared by its driving and its feedback code (platform
// files only).
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/physics_world.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

inline constexpr float kCrashRecovery = 0.9f;  // seconds the grip stays loose after a hard hit

// Wheel rays hit the track and props, never the car itself or trigger zones.
// It notes what each wheel's ray hit, in the order the vehicle casts them (wheel 0 first).
class TrackRaycaster : public btVehicleRaycaster {
public:
    explicit TrackRaycaster(PhysicsWorld& world) : world_(world) {}
    std::vector<const btCollisionObject*> hits;
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = PhysicsWorld::kDriveSurfaces;
        cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on large boxes
        world_.bullet().rayTest(from, to, cb);
        hits.push_back(cb.hasHit() ? cb.m_collisionObject : nullptr);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    PhysicsWorld& world_;
};

struct VehicleController::Backend {
    PhysicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<TrackRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;

    void drop() {
        vehicle.reset();
        raycaster.reset();
        chassis = nullptr;
    }
    ~Backend() { drop(); }
};

// One step's view of the car body.
struct VehicleController::Chassis {
    btRigidBody* body = nullptr;
    Vec3 forward{kForward}, up{kUp}, velocity{0.f}, spin{0.f}, groundUp{0.f};
    float mass = 1.f;
    int wheels = 0, grounded = 0;
    float assist = 1.f;  // the arcade assists' share: low for a moment after a hard hit
};

}  // namespace sl
