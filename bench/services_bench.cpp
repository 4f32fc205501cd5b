// Service costs: an interstitial request that walks its ring, a rewarded video from request to
// grant, and a completed store purchase written durably to the ledger.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "platform/engine/engine_host.h"
#include "platform/engine/save_writer.h"
#include "platform/packages/packages.h"
#include "scenes/service_objects.h"
#include "services/ad_manager.h"
#include "services/reward_manager.h"

namespace sl {
namespace {

Engine& servicesEngine(EngineHost& e) {
    e.scenes().Register("Services", [](Engine& en) { addServiceObjects(en); });
    e.StartWith(0);
    for (int i = 0; i < 240; ++i) e.Frame(1.0 / 60);  // the networks have loaded
    return e;
}

void BM_ShowSequenceOfEmptySlots(benchmark::State& state) {
    EngineHost e;
    servicesEngine(e);
    AdManager& m = *AdManager::Instance();
    m.adSequences[0] = {
        0, {AdNetwork::EMPTY, AdNetwork::FACEBOOKREWARDEDVIDEO}, AdNetwork::EMPTY, false, true};
    for (auto _ : state) {
        m.ShowSequence(0);
        e.trace().clear();
    }
}
BENCHMARK(BM_ShowSequenceOfEmptySlots);

void BM_RewardedVideoRequestToGrant(benchmark::State& state) {
    EngineHost e;
    servicesEngine(e);
    Packages& p = Packages::of(e);
    p.fill().latency = 0.f;
    for (auto _ : state) {
        RewardManager::Instance()->RewardType = 0;
        AdManager::Instance()->ShowSequence(4);
        p.adOverlay().finish();
        e.Frame(1.0 / 60);  // the reload
        e.trace().clear();
    }
}
BENCHMARK(BM_RewardedVideoRequestToGrant)->Unit(benchmark::kMicrosecond);

void BM_DurableLedgerPurchase(benchmark::State& state) {
    std::random_device rd;
    // The random suffix keeps two runs from sharing a folder and its ledger.
    auto dir = std::filesystem::temp_directory_path() / ("stuntline-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    {
        // The ledger is handed a pointer to the writer, so the writer is declared first and
        // destroyed last, and both are gone before the folder is removed.
        SaveWriter writer(SaveWriter::Mode::Inline);
        StoreLedger ledger(&writer, dir.string());
        for (auto _ : state) ledger.confirm(ledger.complete("com.stuntline.coins3000").id);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DurableLedgerPurchase)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sl
