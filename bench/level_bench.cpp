// Level screen costs: building a level scene, and a driving frame of it.
#include <benchmark/benchmark.h>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine.h"

namespace sl {
namespace {

std::unique_ptr<Engine> levelEngine() {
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

void BM_DrivingFrameOfLevelsScene(benchmark::State& state) {
    auto e = levelEngine();
    startGame(*e, "LevelsScene");
    for (int i = 0; i < 240; ++i) e->Frame(1.0 / 60);  // past the intro
    for (auto _ : state) e->Frame(1.0 / 60);
}
BENCHMARK(BM_DrivingFrameOfLevelsScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
