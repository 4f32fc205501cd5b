#pragma once
#include "app/command_line.h"

namespace sl {

// The whole program: parses the command line, then runs the game headless or in a window.
int runApp(int argc, char** argv);

// What every run of the game's binaries takes from its options first (the tools share them): the
// asset folder of `--assets`, and the data folder, made when missing and held for this copy of the
// game until it ends (one copy per data folder). Each says why on stderr and returns false when the
// folder cannot be used (a data folder: also when another copy of the game is running with it).
bool useAssetsOption(const AppOptions& options);
bool useDataDir(AppOptions& options);

}  // namespace sl
