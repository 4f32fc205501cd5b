#include "app/setup_physics.h"

namespace sl {

void installPhysics(Engine&, const AppOptions&) {}
void addPhysicsCommands(ScriptDriver&) {}

}  // namespace sl
