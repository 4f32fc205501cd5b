#pragma once
#include <future>
#include <memory>

#include "app/command_line.h"
#include "platform/engine/engine_host.h"
#include "platform/ui/ui_atlas.h"

namespace sl {

class ScriptDriver;

// Adds the render layer's input side to a game engine: the window and its devices (not headless)
// and the UI's pointer routing. Runs before the other layers so input is read first.
void installRender(EngineHost& engine, const AppOptions& options);
// Start-up work that needs no window, done on threads while the window and its GL context open,
// where the options allow worker threads and there will be a window (else nothing is started): the
// UI atlas (some twenty milliseconds of painting icons and glyphs) and the textures of the levels (a
// few milliseconds each, which the first frame of a level would otherwise paint).
struct AheadOfTheWindow {
    std::future<std::unique_ptr<UiAtlas>> atlas;
    std::future<void> textures;
};
AheadOfTheWindow startAheadOfTheWindow(const AppOptions& options);
// Adds the render layer's output side: drawing, sound and the developer overlay. Runs after the
// other layers so their late work (cameras) is done before a frame is drawn. It waits for the work
// started ahead and takes its atlas; without it, the renderer builds its own.
void installRenderOutput(EngineHost& engine, const AppOptions& options, AheadOfTheWindow ahead = {});
// Adds the render layer's script commands.
void addRenderCommands(ScriptDriver& driver);

}  // namespace sl
