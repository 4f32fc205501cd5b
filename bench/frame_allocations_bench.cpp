// Heap allocations of a steady-state frame, counted by the benchmark binary's operator new, which
// Bullet's memory comes through too (alloc_count.h): the level driven by the autopilot and the main
// menu with its turning car, each played by a script as the game's automation plays it, with the
// mixer on (SDL's dummy audio driver unless SDL_AUDIODRIVER names another). Headless, so the
// figures are the engine's, the game's, physics', audio's and the script driver's; the renderer is
// not in them. Read the "allocs/frame" counter; the time is the frame's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "alloc_count.h"
#include "app/automation/script_driver.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace sl {
namespace {

void measure(benchmark::State& state, const char* scene, const char* script, int warmupFrames) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppOptions options;
    options.headless = true;
    options.seed = 7;
    auto e = createGameEngine(options);
    e->addSystem(AudioSystem::open());
    ScriptDriver driver(*e, options.frameTime);
    addPlatformCommands(driver);
    driver.load(script);
    startGame(*e, scene);
    auto frame = [&] {
        driver.beforeFrame();
        e->Frame(options.frameTime);
    };
    for (int i = 0; i < warmupFrames; ++i) frame();
    const size_t before = bench::allocationCount();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}

// From second 6 (past the intro, rolling) to second 26 (the finish is near 30 s).
void BM_AllocationsPerLevelFrame(benchmark::State& state) {
    measure(state, "LevelsScene", "autopilot on\nwait 100\n", 360);
}
BENCHMARK(BM_AllocationsPerLevelFrame)->Iterations(20 * 60)->Unit(benchmark::kMicrosecond);

// The garage with its turning car, for ten seconds from three seconds after it opened: past the
// start's one-off work, of which the last is the first interstitial request, two seconds in.
void BM_AllocationsPerMenuFrame(benchmark::State& state) {
    measure(state, "Main", "wait 100\n", 180);
}
BENCHMARK(BM_AllocationsPerMenuFrame)->Iterations(10 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
