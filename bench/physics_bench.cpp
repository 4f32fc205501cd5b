// Driving costs: one 120 Hz step of physics, the vehicle and the triggers for one car on a level,
// and a whole headless minute of a level driven by the autopilot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/engine/asset_dir.h"
#include "tools/level_validator.h"
#include "world/level_drive.h"
#include "world/track_builder.h"

namespace sl {
namespace {

std::unique_ptr<LevelDrive> startDrive(double frameTime) {
    LevelDriveOptions options;
    options.frameTime = frameTime;
    auto drive = std::make_unique<LevelDrive>(levelFilePath("ground", 2), options);
    for (int i = 0; i < 240; ++i) drive->step();  // rolling, with the level's colliders in the world
    return drive;
}

// A frame of 1/120 s runs exactly one fixed step (plus the few components' updates of the frame).
void BM_OneFixedStep(benchmark::State& state) {
    auto drive = startDrive(1.0 / 120.0);
    for (auto _ : state) {
        if (!drive->step()) {
            state.PauseTiming();
            drive = startDrive(1.0 / 120.0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OneFixedStep)->Unit(benchmark::kMicrosecond);

void BM_HeadlessMinuteOfDriving(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LevelDrive drive(levelFilePath("sky", 4), LevelDriveOptions{});
        drive.engine->input().setAutopilot(true);
        state.ResumeTiming();
        for (int frame = 0; frame < 60 * 60; ++frame) drive.engine->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_HeadlessMinuteOfDriving)->Unit(benchmark::kMillisecond);

// `--validate-levels`: every level of both modes driven to its finish, as many at once as there
// are cores (Arg 0) or one after another (Arg 1).
void BM_ValidateAllLevels(benchmark::State& state) {
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state)
        benchmark::DoNotOptimize(validateLevels(sink, assetDir() + "/levels", state.range(0)));
    std::fclose(sink);
}
BENCHMARK(BM_ValidateAllLevels)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BuildLevel(benchmark::State& state) {
    for (auto _ : state) {
        LevelDrive drive(levelFilePath("ground", 4), LevelDriveOptions{});
        benchmark::DoNotOptimize(drive.car.get());
    }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl
