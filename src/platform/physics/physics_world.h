#pragma once
// The Bullet world of an engine: static colliders, rigid bodies, trigger zones and vehicles, stepped
// at the engine's fixed 120 Hz. Components register themselves when they become enabled and leave
// when disabled or destroyed; the world builds their Bullet objects at the start of the next step
// (so a whole template is complete before its body is shaped).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/surface.h"

class btCollisionObject;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace sl {

class BoxCollider;
class MeshCollider;

// Called around every physics step (vehicles apply their forces before it).
class PhysicsStepHook {
public:
    virtual ~PhysicsStepHook() = default;
    virtual void beforePhysicsStep(float dt) = 0;
    virtual void afterPhysicsStep(float dt) {}
};

struct RayHit {
    Vec3 point{0.f};
    Vec3 normal{kUp};
    float distance = 0.f;
    GameObject* object = nullptr;
};

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The world of `engine`, or nullptr when it has none (plain game-logic tests).
    static PhysicsWorld* of(Engine& engine);

    void fixedStep(Engine& engine, float dt) override;
    void sceneWillUnload(Engine& engine) override;

    // --- registration by the components ---
    void colliderEnabled(Component& collider);
    void colliderDisabled(Component& collider);
    void bodyEnabled(RigidBody& body);
    void bodyDisabled(RigidBody& body);
    void kinematicChanged(RigidBody& body);
    void teleport(RigidBody& body, Vec3 position, Quat rotation);
    void addHook(PhysicsStepHook& hook);
    void removeHook(PhysicsStepHook& hook);

    // Builds pending Bullet objects now (the step does this itself).
    void flushPending();

    // The first hit along the segment, against the layers in `mask` (CollisionLayer bits).
    bool raycast(Vec3 from, Vec3 to, int mask, RayHit& hit);

    // --- for platform code ---
    btDiscreteDynamicsWorld& bullet();
    btRigidBody* bulletBody(RigidBody& body);
    // The scene object and the surface of a Bullet object of this world (none, Road when unknown).
    static GameObject* objectOf(const btCollisionObject& object);
    static Surface surfaceOf(const btCollisionObject& object);
    size_t staticColliderCount() const;
    size_t bodyCount() const;
    size_t triggerCount() const;
    uint64_t stepCount() const { return steps_; }

    static constexpr int kDriveSurfaces = static_cast<int>(CollisionLayer::Track) |
                                          static_cast<int>(CollisionLayer::Prop) |
                                          static_cast<int>(CollisionLayer::Default);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    uint64_t steps_ = 0;
};

}  // namespace sl
