#pragma once
// Test fixtures: an engine with the game's scenes (or an empty one), stepped in fixed frames.
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine_host.h"

namespace sl::test {

// A fresh temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
    std::string str() const { return path.string(); }
};

// Runs frames of 1/60 s until `seconds` of real time have passed.
inline void advance(EngineHost& e, double seconds, double frame = 1.0 / 60.0) {
    long long frames = static_cast<long long>(seconds / frame + 0.5);
    for (long long i = 0; i < frames; ++i) e.Frame(frame);
}

// The game on an engine, optionally saving into `dataDir`.
struct Game {
    std::unique_ptr<EngineHost> engine;
    explicit Game(const std::string& startScene = "Splash", const std::string& dataDir = "",
                  unsigned seed = 1);
    EngineHost& e() { return *engine; }
    PrefsStore& prefs() { return engine->prefs(); }
    void run(double seconds) { advance(*engine, seconds); }
    // Presses the first active, pressable button with this name; false when there is none.
    bool click(const std::string& name);
};

// What a run of the game's binary printed (stdout and stderr) and its exit status (0 for success).
struct BinaryRun {
    std::string out;
    int status = -1;
};
// Runs the game binary headless on a fresh data folder with `arguments`.
BinaryRun runGameBinary(const std::string& arguments);

}  // namespace sl::test
