#pragma once
#include "app/command_line.h"
#include "platform/engine/engine_host.h"

namespace sl {

class ScriptDriver;

// Adds the physics layer's systems to a game engine.
void installPhysics(EngineHost& engine, const AppOptions& options);
// Adds the physics layer's script commands.
void addPhysicsCommands(ScriptDriver& driver);

}  // namespace sl
