#include "platform/physics/rigid_body.h"

#include "platform/engine/game_object.h"

namespace sl {

// Without a physics world (headless game-logic tests) a body keeps its state and moves nothing.
void RigidBody::setKinematic(bool kinematic) { kinematic_ = kinematic; }
Vec3 RigidBody::velocity() const { return Vec3(0.f); }
void RigidBody::setVelocity(Vec3) {}
Vec3 RigidBody::angularVelocity() const { return Vec3(0.f); }
void RigidBody::setAngularVelocity(Vec3) {}
void RigidBody::teleport(Vec3 position, Quat rotation) { transform().setPositionAndRotation(position, rotation); }

}  // namespace sl
