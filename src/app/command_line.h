#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct AppOptions {
    bool headless = false;
    std::string dataDir;  // empty: the user's data folder for the game
    std::string script;   // a file, or "-" for standard input
    std::string scene;    // start here instead of the start-up scene
    std::optional<unsigned> seed;
    double frameTime = 1.0 / 60.0;
    bool trace = false;
    bool help = false;
    int windowWidth = 1280, windowHeight = 720;
    std::string screenshot;    // write a PNG of the next rendered frame
    bool listObjects = false;  // print the current scene's objects at the end of the script (or start)
    std::string assets;        // the game data folder; empty: the build's default
    std::string shareTrack;    // a level file whose share code is printed (then the program ends)
    std::optional<std::string> openTrack;  // a share code to play; a refused one ends the program
    std::optional<std::string> trackLink;  // a code from a link: played, or refused with a notice in the game
    std::vector<std::string> extra;        // options the platform layers read
    // Platform work (saves, sound synthesis) may run on threads of its own; a runner whose target has
    // none (the browser) turns this off.
    bool workerThreads = true;
};

// Parses the command line; on a bad option returns nothing and sets `error`.
std::optional<AppOptions> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();
// $XDG_DATA_HOME/stuntline, else ~/.local/share/stuntline.
std::string defaultDataDir();

}  // namespace sl
