#pragma once
// Runs the game in a window with sound. Each target has its own runner
// (targets/<target>/runner.cpp): the desktop's owns its frame loop; the browser's hands one frame per
// animation frame to the browser.
#include "app/command_line.h"

namespace sl {

// Returns the process's exit status once the player quits (the browser's runner returns at once and
// the page goes on running the game).
int runInWindow(const AppOptions& options);

}  // namespace sl
