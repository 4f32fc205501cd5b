// Engine costs: the frame, a headless boot, a save of the whole prefs catalogue.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/prefs_file.h"

namespace sl {
namespace {

// Its Update does nothing, so the frame time below is the engine's own cost of visiting 2000
// objects, not a component's work.
struct Idle : Component {
    void Update() override {}
};

void BM_FrameOf2000ActiveObjects(benchmark::State& state) {
    EngineHost e;
    for (int i = 0; i < 2000; ++i) e.CreateObject("object" + std::to_string(i)).add<Idle>();
    e.Frame(1.0 / 60);
    for (auto _ : state) e.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameOf2000ActiveObjects)->Unit(benchmark::kMicrosecond);

void BM_HeadlessBootToMain(benchmark::State& state) {
    for (auto _ : state) {
        // The engine lives inside the iteration, so tearing it down is timed together with
        // creating it and running it up to Main.
        AppOptions options;
        options.headless = true;
        auto e = createGameEngine(options);
        startGame(*e, "");
        while (e->scenes().activeSceneName() != "Main") e->Frame(1.0 / 60);
        benchmark::DoNotOptimize(e->time().frameCount);
    }
}
BENCHMARK(BM_HeadlessBootToMain)->Unit(benchmark::kMillisecond);

// The main thread's share of saving the full catalogue (~450 keys): encode and hand over.
void BM_SaveFullCatalogueMainThread(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "stuntline-bench-prefs";
    std::filesystem::create_directories(dir);
    {
        EngineConfig config;
        config.dataDir = dir.string();
        EngineHost e(config);
        auto& p = e.prefs();
        const char* ints[] = {"speed",      "accel",      "Nitro",         "speedCoins",
                              "accelCoins", "nitroCoins", "steeringCoins", "SpeedLevel",
                              "AccelLevel", "NitroLevel", "StrLevel"};
        const char* floats[] = {"steering", "SpeedFillBar", "AccelFillBar", "NitroFillBar", "StrFillBar"};
        const char* strings[] = {"speedText", "accelText", "nitroText", "steeringText", "CarColor"};
        const char* counters[] = {"speedCount", "accelCount", "nitroCount", "steeringCount"};
        for (int c = 0; c < 10; ++c) {
            std::string n = std::to_string(c);
            for (auto* k : ints) p.SetInt(k + n, 1000 + c);
            for (auto* k : floats) p.SetFloat(k + n, 0.5f);
            for (auto* k : strings) p.SetString(k + n, "210 - 215");
            for (auto* k : counters) p.SetInt(k + n + n, 2);
        }
        for (int i = 1; i <= 10; ++i) p.SetInt("UnlockVehical" + std::to_string(i), 0);
        for (int i = 0; i < 160; ++i) p.SetInt("misc" + std::to_string(i), i);
        state.counters["keys"] = static_cast<double>(p.entries().size());
        int tick = 0;
        for (auto _ : state) {
            p.SetInt("earn", ++tick);
            e.SavePrefsSoon();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFullCatalogueMainThread)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
