#include "app/app.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/automation/script_driver.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/track_codes.h"
#include "app/window_runner.h"
#include "platform/device/heap_policy.h"
#include "platform/engine/asset_dir.h"
#include "platform/engine/data_folder_lock.h"

namespace sl {
namespace {

// Creates the missing folders of a path from the top down, since mkdir makes one level at a time:
// "/a/b" tries "/a", then "/a/b". Starting at 1 skips the empty prefix before a leading slash.
bool makeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            struct stat st {};
            if (::stat(part.c_str(), &st) != 0 && ::mkdir(part.c_str(), 0755) != 0) return false;
        }
    }
    return true;
}

int runHeadless(const AppOptions& options) {
    auto engine = createGameEngine(options);
    bool scriptFailed = false;
    std::unique_ptr<ScriptDriver> driver = loadScript(*engine, options, scriptFailed);
    if (scriptFailed) return 2;
    if (!startGame(*engine, options)) return 2;
    while (!engine->quitRequested()) {
        if (driver && !driver->beforeFrame()) break;
        engine->Frame(options.frameTime);
    }
    return driver ? driver->exitCode() : 0;
}

}  // namespace

bool useAssetsOption(const AppOptions& options) {
    if (options.assets.empty()) return true;
    struct stat st {};
    if (::stat(options.assets.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "stuntline: --assets %s is not a folder\n", options.assets.c_str());
        return false;
    }
    setAssetDir(options.assets);
    return true;
}

bool useDataDir(AppOptions& options) {
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    if (!makeDirs(options.dataDir)) {
        std::fprintf(stderr, "stuntline: cannot create the data folder %s\n", options.dataDir.c_str());
        return false;
    }
    std::string error;
    if (holdDataFolder(options.dataDir, error)) return true;
    std::fprintf(stderr, "stuntline: %s\n", error.c_str());
    return false;
}

int runApp(int argc, char** argv) {
    returnLargeBlocksToTheSystem();
    std::string error;
    auto options = parseCommandLine(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "stuntline: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!useAssetsOption(*options)) return 2;
    if (!options->shareTrack.empty()) return printShareCode(options->shareTrack);
    if (options->openTrack && !openTrackReads(*options->openTrack)) return 1;
    if (!useDataDir(*options)) return 2;
    if (options->headless) return runHeadless(*options);
    return runInWindow(*options);
}

}  // namespace sl
