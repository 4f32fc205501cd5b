#include "app/game_setup.h"

#include <cstdio>

#include "app/automation/script_driver.h"
#include "app/setup_packages.h"
#include "app/setup_physics.h"
#include "app/setup_render.h"
#include "app/track_codes.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/log.h"
#include "scenes/game_scenes.h"

namespace sl {

std::unique_ptr<EngineHost> createGameEngine(const AppOptions& options) {
    EngineConfig config;
    config.headless = options.headless;
    config.dataDir = options.dataDir;
    config.seed = options.seed.value_or(0x5EED);
    config.echoTrace = options.trace;
    config.savesOnWriterThread = options.workerThreads;
    auto engine = std::make_unique<EngineHost>(config);
    AheadOfTheWindow ahead = startAheadOfTheWindow(options);
    installRender(*engine, options);
    installPhysics(*engine, options);
    installPackages(*engine, options);
    installRenderOutput(*engine, options, std::move(ahead));
    registerGameScenes(*engine);
    return engine;
}

bool startGame(EngineHost& engine, const std::string& sceneName) {
    int index = 0;
    if (!sceneName.empty()) {
        auto found = engine.scenes().indexOf(sceneName);
        if (!found) {
            log::error("there is no scene \"", sceneName, "\"");
            return false;
        }
        index = *found;
    }
    engine.StartWith(index);
    return true;
}

bool startGame(EngineHost& engine, const AppOptions& options) {
    if (options.openTrack || options.trackLink) return startOnTrackCode(engine, options);
    return startGame(engine, options.scene);
}

std::unique_ptr<ScriptDriver> loadScript(Engine& engine, const AppOptions& options, bool& failed) {
    // A null result has two meanings, and `failed` tells them apart: nothing to run, or a script
    // that did not load.
    failed = false;
    if (options.script.empty() && !options.listObjects) return nullptr;
    auto driver = std::make_unique<ScriptDriver>(engine, options.frameTime);
    addPlatformCommands(*driver);
    std::string error;
    if (!options.script.empty() && !driver->loadFile(options.script, error)) {
        std::fprintf(stderr, "stuntline: %s\n", error.c_str());
        failed = true;
        return nullptr;
    }
    // The scene is built and has run its first steps before it is listed.
    if (options.listObjects) driver->load("frames 2\nlist objects\n");
    return driver;
}

void addPlatformCommands(ScriptDriver& driver) {
    addRenderCommands(driver);
    addPhysicsCommands(driver);
    addPackagesCommands(driver);
}

}  // namespace sl
