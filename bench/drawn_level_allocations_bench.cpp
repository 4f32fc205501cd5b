// What a drawn frame of the level allocates, window and renderer included: level 1 driven by the
// autopilot in an offscreen window, from second 6 to second 26 as in frame_allocations_bench.cpp.
// Everything that goes through operator new on any thread is in the figure, so a GL driver written
// in C++ (llvmpipe compiles shaders with LLVM the first time a draw needs one) shows up too.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "alloc_count.h"
#include "app/automation/script_driver.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace sl {
namespace {

void BM_AllocationsPerDrawnLevelFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    AppOptions options;
    options.seed = 7;
    auto e = createGameEngine(options);
    RenderSystem* render = e->system<RenderSystem>();
    if (!render) {
        state.SkipWithError("no window could be opened");
        return;
    }
    ScriptDriver driver(*e, options.frameTime);
    addPlatformCommands(driver);
    driver.load("autopilot on\nwait 100\n");
    startGame(*e, "LevelsScene");
    auto frame = [&] {
        driver.beforeFrame();
        e->Frame(options.frameTime);
    };
    for (int i = 0; i < 360; ++i) frame();
    const size_t drawn = render->framesDrawn(), before = bench::allocationCount();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["drawn"] =
        static_cast<double>(render->framesDrawn() - drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationsPerDrawnLevelFrame)->Iterations(20 * 60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
