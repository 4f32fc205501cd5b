// stuntline_tools: the game and its developer tools (benchmarks, the level check, the sound export),
// kept out of the binary players run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/device/heap_policy.h"
#include "platform/engine/asset_dir.h"
#include "tools/feel_bench.h"
#include "tools/level_validator.h"
#include "tools/render_bench.h"
#include "tools/sound_export.h"
#include "tools/tool_options.h"

namespace {

int fail(const std::string& error) {
    std::fprintf(stderr, "stuntline_tools: %s\n", error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sl::returnLargeBlocksToTheSystem();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<sl::ToolOptions> tools = sl::takeToolOptions(args, error);
    if (!tools) return fail(error);
    std::vector<char*> gameArgv{argv[0]};
    for (std::string& a : args) gameArgv.push_back(a.data());
    const int gameArgc = static_cast<int>(gameArgv.size());
    if (!tools->any()) {
        for (const std::string& a : args)
            if (a == "--help" || a == "-h") std::fputs(sl::toolUsageText(), stdout);
        return sl::runApp(gameArgc, gameArgv.data());
    }
    std::optional<sl::AppOptions> options = sl::parseCommandLine(gameArgc, gameArgv.data(), error);
    if (!options) return fail(error);
    if (!sl::useAssetsOption(*options)) return 2;
    if (tools->validateLevels) return sl::validateLevels(stdout, sl::assetDir() + "/levels");
    if (tools->bench == "feel") return sl::runFeelBench(stdout);
    if (!tools->writeSounds.empty()) return sl::writeSounds(stdout, tools->writeSounds);
    if (!sl::useDataDir(*options)) return 2;
    return sl::runRenderBench(tools->bench, *options);
}
