#pragma once
// The options of the developer tools binary (stuntline_tools), taken off the command line before
// the rest goes to the game's own parser: a tools run is the game with these added.
#include <optional>
#include <string>
#include <vector>

namespace sl {

struct ToolOptions {
    std::string bench;        // run a benchmark by name
    std::string writeSounds;  // write the generated sounds to this folder as WAV files
    bool validateLevels = false;
    bool any() const { return !bench.empty() || !writeSounds.empty() || validateLevels; }
};

// Takes the tool options out of `args` (argv without the program name), leaving the game's options
// in order. Nothing, with `error` set, when a tool option lacks its value.
std::optional<ToolOptions> takeToolOptions(std::vector<std::string>& args, std::string& error);
const char* toolUsageText();

}  // namespace sl
