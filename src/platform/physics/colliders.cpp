/*
 * Tells the engine's PhysicsWorld, where there is one, whenever a box or mesh collider is enabled
 * or disabled; the world does all further work with it.
 */
#include "platform/physics/colliders.h"

#include "platform/physics/physics_world.h"

namespace sl {

void BoxCollider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->colliderEnabled(*this);
}
void BoxCollider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->colliderDisabled(*this);
}
void MeshCollider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->colliderEnabled(*this);
}
void MeshCollider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->colliderDisabled(*this);
}

}  // namespace sl
