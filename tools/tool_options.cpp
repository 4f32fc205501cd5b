#include "tools/tool_options.h"

namespace sl {

const char* toolUsageText() {
    return "usage: stuntline_tools [tool option] [game options]\n"
           "The game with its developer tools; without a tool option it runs the game as stuntline does.\n"
           "  --validate-levels     drive every level headless and report the times\n"
           "  --bench NAME          run a built-in benchmark (render, frames, idle, startup, feel)\n"
           "  --write-sounds DIR    write every generated sound and a recorded drive to DIR as WAV\n";
}

std::optional<ToolOptions> takeToolOptions(std::vector<std::string>& args, std::string& error) {
    ToolOptions tools;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--validate-levels") {
            tools.validateLevels = true;
        } else if (a == "--bench" || a == "--write-sounds") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            (a == "--bench" ? tools.bench : tools.writeSounds) = args[++i];
        } else {
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return tools;
}

}  // namespace sl
