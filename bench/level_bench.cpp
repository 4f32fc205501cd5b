// Level screen costs: building a level scene, and a driving frame of it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine_host.h"

namespace sl {
namespace {

std::unique_ptr<EngineHost> levelEngine() {
    AppOptions options;
    options.headless = true;
    return createGameEngine(options);
}

void BM_BuildLevelsScene(benchmark::State& state) {
    for (auto _ : state) {
        auto e = levelEngine();
        startGame(*e, "LevelsScene");
        benchmark::DoNotOptimize(e->liveObjectCount());
    }
}
BENCHMARK(BM_BuildLevelsScene)->Unit(benchmark::kMillisecond);

// Level 1 driven by the autopilot from second 4 (the intro is over) to second 26 (the finish is
// near 30 s): the frame of a headless drive, and how much faster than real time it runs.
void BM_DrivingFrameOfLevelsScene(benchmark::State& state) {
    AppOptions options;
    options.headless = true;
    options.seed = 7;
    auto e = createGameEngine(options);
    startGame(*e, "LevelsScene");
    e->input().setAutopilot(true);
    for (int i = 0; i < 240; ++i) e->Frame(1.0 / 60);
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) e->Frame(1.0 / 60);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["x_real_time"] = static_cast<double>(state.iterations()) / 60.0 / seconds;
}
BENCHMARK(BM_DrivingFrameOfLevelsScene)->Iterations(22 * 60)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
