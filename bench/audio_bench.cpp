// What a clip costs the first time a scene asks for it (it is made on that frame).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/clip_library.h"

namespace {

void BM_ClipSynthesis(benchmark::State& state, const std::string& name) {
    for (auto _ : state) {
        sl::ClipLibrary clips;
        benchmark::DoNotOptimize(clips.find(name));
    }
}

const bool registered = [] {
    for (const std::string& name : sl::ClipLibrary::names())
        if (name != "click" && name != "coin")
            benchmark::RegisterBenchmark(("BM_ClipSynthesis/" + name).c_str(), BM_ClipSynthesis, name)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
