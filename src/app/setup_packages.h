#pragma once
#include "app/command_line.h"
#include "platform/engine/engine_host.h"

namespace sl {

class ScriptDriver;

// Adds the packages layer's systems to a game engine.
void installPackages(EngineHost& engine, const AppOptions& options);
// Adds the packages layer's script commands.
void addPackagesCommands(ScriptDriver& driver);

}  // namespace sl
