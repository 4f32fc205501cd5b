#pragma once

namespace sl {

// The whole program: parses the command line, then runs the game headless or in a window.
int runApp(int argc, char** argv);

}  // namespace sl
