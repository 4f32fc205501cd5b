#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace sl {
namespace {
btRigidBody* bodyOf(const RigidBody& b) {
    return static_cast<btRigidBody*>(b.backendBody);
}
}  // namespace

void RigidBody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->bodyEnabled(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->bodyDisabled(*this);
}

// Without a physics world (headless game-logic tests) a body keeps its state and moves nothing.
void RigidBody::setKinematic(bool kinematic) {
    // Setting the same mode again returns early, so stored motion is kept and the world is not
    // told.
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    if (kinematic) storedVelocity = storedAngularVelocity = Vec3(0.f);
    if (backendBody)
        if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->kinematicChanged(*this);
}

Vec3 RigidBody::velocity() const {
    return bodyOf(*this) ? fromBt(bodyOf(*this)->getLinearVelocity()) : storedVelocity;
}

void RigidBody::setVelocity(Vec3 v) {
    // Ignored for a kinematic body, which follows its transform and not a velocity.
    if (kinematic_) return;
    storedVelocity = v;
    if (btRigidBody* b = bodyOf(*this)) b->setLinearVelocity(toBt(v));
}

Vec3 RigidBody::angularVelocity() const {
    return bodyOf(*this) ? fromBt(bodyOf(*this)->getAngularVelocity()) : storedAngularVelocity;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    if (kinematic_) return;
    storedAngularVelocity = w;
    if (btRigidBody* b = bodyOf(*this)) b->setAngularVelocity(toBt(w));
}

void RigidBody::teleport(Vec3 position, Quat rotation) {
    storedVelocity = storedAngularVelocity = Vec3(0.f);
    // The object must be alive before engine() is asked for its world; otherwise only the
    // transform is moved.
    PhysicsWorld* w = gameObject().alive() ? PhysicsWorld::of(engine()) : nullptr;
    if (w)
        w->teleport(*this, position, rotation);
    else
        transform().setPositionAndRotation(position, rotation);
}

}  // namespace sl
