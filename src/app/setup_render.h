#pragma once
#include "app/command_line.h"
#include "platform/engine/engine.h"

namespace sl {

class ScriptDriver;

// Adds the render layer's systems to a game engine.
void installRender(Engine& engine, const AppOptions& options);
// Adds the render layer's script commands.
void addRenderCommands(ScriptDriver& driver);

}  // namespace sl
