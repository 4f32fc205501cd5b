#pragma once
#include "app/command_line.h"

namespace sl {

// Runs the game in a window with sound until the player quits.
int runDesktop(const AppOptions& options);

}  // namespace sl
