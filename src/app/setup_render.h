#pragma once
#include <future>
#include <memory>

#include "app/command_line.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_atlas.h"

namespace sl {

class ScriptDriver;

// Adds the render layer's input side to a game engine: the window and its devices (not headless)
// and the UI's pointer routing. Runs before the other layers so input is read first.
void installRender(Engine& engine, const AppOptions& options);
// Adds the render layer's output side: drawing, sound and the developer overlay. Runs after the
// other layers so their late work (cameras) is done before a frame is drawn. `atlas`: the UI atlas
// if it was built ahead (see buildUiAtlasAhead); else the renderer builds it.
void installRenderOutput(Engine& engine, const AppOptions& options, std::unique_ptr<UiAtlas> atlas = nullptr);
// Where the options allow worker threads and there will be a window: the UI atlas (some twenty
// milliseconds of painting icons and glyphs) built on a thread while the window and its GL context
// open. Otherwise nothing (an invalid future).
std::future<std::unique_ptr<UiAtlas>> buildUiAtlasAhead(const AppOptions& options);
// Adds the render layer's script commands.
void addRenderCommands(ScriptDriver& driver);

}  // namespace sl
