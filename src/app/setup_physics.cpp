#include "app/setup_physics.h"

#include "platform/physics/physics_world.h"

namespace sl {

void installPhysics(Engine& engine, const AppOptions&) { engine.addSystem(std::make_unique<PhysicsWorld>(engine)); }

void addPhysicsCommands(ScriptDriver&) {}

}  // namespace sl
