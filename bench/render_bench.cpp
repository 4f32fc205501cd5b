// The CPU side of a frame, without the driver: the reference scene's draw list (culling, shadow
// casters, ordering) and the level UI's batch (layout, text, icons).
#include <benchmark/benchmark.h>

#include "app/render_bench.h"
#include "platform/engine/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batch.h"

namespace sl {
namespace {

struct ReferenceScene {
    Engine engine;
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

void BM_UiBatch(benchmark::State& state) {
    ReferenceScene scene;
    UiAtlas atlas;
    atlas.build();
    UiBatchBuilder builder(atlas);
    std::vector<UiNode> nodes;
    UiBatch batch;
    for (auto _ : state) {
        collectUi(scene.engine, {1280.f, 720.f}, nodes);
        builder.build(nodes, nullptr, batch);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
}
BENCHMARK(BM_UiBatch);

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
