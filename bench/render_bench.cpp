// The CPU side of a frame, without the driver: the reference scene's draw list (culling, shadow
// casters, ordering) and the UI batches of the level UI and the main menu (layout, text, icons), with
// the allocations an iteration makes once warm.
#include "tools/render_bench.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "alloc_count.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/engine/engine_host.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batch.h"

namespace sl {
namespace {

struct ReferenceScene {
    EngineHost engine;
    ReferenceScene() {
        engine.scenes().Register("Reference", [](Engine& e) { buildReferenceScene(e); });
        engine.StartWith(0);
    }
};

void BM_DrawList(benchmark::State& state) {
    ReferenceScene scene;
    const Camera* camera = activeCameras(scene.engine).front();
    std::vector<DrawItem> items, casters;
    DrawStats stats;
    for (auto _ : state) {
        CameraView view = viewOf(*camera, 16.f / 9.f);
        Mat4 light = shadowMatrix(sunOf(scene.engine), view.focus, 40.f);
        stats = buildDrawList(scene.engine, view, items, &light, &casters);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["triangles"] = static_cast<double>(stats.triangles);
}
BENCHMARK(BM_DrawList);

void measureUiBatch(benchmark::State& state, Engine& engine) {
    UiAtlas atlas;
    atlas.build();
    UiBatchBuilder builder(atlas);
    std::vector<UiNode> nodes;
    UiBatch batch;
    collectUi(engine, {1280.f, 720.f}, nodes);
    builder.build(nodes, nullptr, batch);
    size_t allocations = 0;
    for (auto _ : state) {
        size_t before = bench::allocationCount();
        builder.build(nodes, nullptr, batch);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(batch.fingerprint);
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
    state.counters["runs"] = static_cast<double>(batch.runs.size());
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The batch of the level UI (the tree is collected once: its walk is the engine's).
void BM_UiBatch(benchmark::State& state) {
    ReferenceScene scene;
    measureUiBatch(state, scene.engine);
}
BENCHMARK(BM_UiBatch);

void BM_UiBatchMainMenu(benchmark::State& state) {
    AppOptions options;
    options.headless = true;
    auto e = createGameEngine(options);
    startGame(*e, "Main");
    for (int i = 0; i < 30; ++i) e->Frame(1.0 / 60);
    measureUiBatch(state, *e);
}
BENCHMARK(BM_UiBatchMainMenu);

// What a drawn frame allocates in the game, window and renderer included: the main menu with its
// turning car (so every frame is drawn) in an offscreen window. Only operator new is counted, so the
// GL driver's own mallocs are not in the figure; the headless frame's share is in
// frame_allocations_bench.cpp.
void BM_AllocationsPerDrawnMenuFrame(benchmark::State& state) {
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
    startGame(*e, "Main");
    // Past the start's one-off work (the first interstitial request comes two seconds in).
    for (int i = 0; i < 180; ++i) e->Frame(1.0 / 60);
    const size_t drawn = render->framesDrawn(), before = bench::allocationCount();
    for (auto _ : state) e->Frame(1.0 / 60);
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["drawn"] =
        static_cast<double>(render->framesDrawn() - drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationsPerDrawnMenuFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_AtlasBuild(benchmark::State& state) {
    for (auto _ : state) {
        UiAtlas atlas;
        atlas.build();
        benchmark::DoNotOptimize(atlas.pixels().data());
    }
}
BENCHMARK(BM_AtlasBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sl
