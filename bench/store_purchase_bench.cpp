// The main thread's share of a store purchase on a real data folder: a coin pack bought through the
// store's sheet, then every store step of the following frames until the transaction is confirmed.
// Only the main thread's time is counted (including any wait for a file); file work a writer thread
// does while the main thread is free is not.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "platform/engine/engine_host.h"
#include "platform/engine/prefs_file.h"
#include "platform/packages/packages.h"
#include "scenes/monetization_panels.h"
#include "scenes/service_objects.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A save the size of a player's: the catalogue holds about three hundred keys.
void fillLikeAPlayersSave(PrefsStore& prefs) {
    for (int car = 0; car < 10; ++car) {
        std::string c = std::to_string(car);
        for (const char* family : {"speed", "accel", "Nitro", "speedCoins", "accelCoins", "nitroCoins",
                                   "steeringCoins", "SpeedLevel", "AccelLevel", "NitroLevel", "StrLevel"})
            prefs.SetInt(family + c, 200 + car);
        for (const char* family : {"speedCount", "accelCount", "nitroCount", "steeringCount"})
            prefs.SetInt(family + c + c, 1);
        for (const char* family : {"SpeedFillBar", "AccelFillBar", "NitroFillBar", "StrFillBar", "steering"})
            prefs.SetFloat(family + c, 0.25f);
        for (const char* family : {"speedText", "accelText", "nitroText", "steeringText"})
            prefs.SetString(family + c, "200 - 210");
        prefs.SetString("CarColor" + c, "#A0B0C0");
        prefs.SetInt("UnlockVehical" + std::to_string(car + 1), car % 2);
    }
    prefs.SetInt("earn", 1000);
}

void BM_StorePurchaseMainThread(benchmark::State& state) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("stuntline-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    {
        EngineConfig config;
        config.dataDir = dir.string();
        EngineHost e(config);
        e.scenes().Register("Shop", [](Engine& en) {
            addServiceObjects(en);
            GameObject& canvas = kit::canvas(en, "Canvas");
            buildCoinPacks(
                kit::panel(canvas, "BuyCoinsPanel", {Anchor::Center, Vec2(0.f), Vec2(1200.f, 640.f)}));
        });
        e.StartWith(0);
        e.Frame(1.0 / 60);
        fillLikeAPlayersSave(e.prefs());
        e.SavePrefsNow();
        InAppStore& store = Packages::of(e).store();
        // Main-thread microseconds of each frame's store step (0: the Buy answer), per purchase.
        constexpr int kSteps = 6;
        double perStep[kSteps] = {};
        IAPButton* button = nullptr;
        for (IAPButton* b : e.FindObjectsOfType<IAPButton>())
            if (b->productId == "com.stuntline.coins3000") button = b;
        for (auto _ : state) {
            Clock::time_point t0 = Clock::now();
            store.setNextAnswer(StoreAnswer::Buy);
            store.purchase("com.stuntline.coins3000", button);
            double mainThread = secondsSince(t0);
            perStep[0] += mainThread;
            for (int frame = 1; frame < kSteps && store.busy(); ++frame) {
                e.prefsFile()->waitIdle();  // the writer's time, not the main thread's
                t0 = Clock::now();
                store.deliverPending();
                double step = secondsSince(t0);
                mainThread += step;
                perStep[frame] += step;
            }
            e.prefsFile()->waitIdle();
            if (store.busy()) state.SkipWithError("the purchase was not confirmed");
            state.SetIterationTime(mainThread);
            // A frame frees the closed sheet; suspended, so the store does not run in it.
            e.setSuspended(true);
            e.Frame(1.0 / 60);
            e.setSuspended(false);
        }
        for (int i = 0; i < kSteps; ++i)
            if (perStep[i] > 0)
                state.counters["step" + std::to_string(i)] =
                    benchmark::Counter(perStep[i] * 1e6, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StorePurchaseMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
