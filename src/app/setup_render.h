#pragma once
#include "app/command_line.h"
#include "platform/engine/engine.h"

namespace sl {

class ScriptDriver;

// Adds the render layer's input side to a game engine: the window and its devices (not headless)
// and the UI's pointer routing. Runs before the other layers so input is read first.
void installRender(Engine& engine, const AppOptions& options);
// Adds the render layer's output side: drawing, sound and the developer overlay. Runs after the
// other layers so their late work (cameras) is done before a frame is drawn.
void installRenderOutput(Engine& engine, const AppOptions& options);
// Adds the render layer's script commands.
void addRenderCommands(ScriptDriver& driver);

}  // namespace sl
