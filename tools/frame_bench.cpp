#include "tools/frame_bench.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/window_session.h"
#include "menus/track_editor_view.h"
#include "platform/device/frame_clock.h"
#include "platform/engine/engine_host.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"

namespace sl {
namespace {

double envNumber(const char* name, double fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    double d = std::strtod(v, &end);
    return end && !*end && d > 0.0 ? d : fallback;
}

double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A field of /proc/self/status in MiB ("VmHWM:" is the peak resident set).
double statusMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + std::string(key).size()) / 1024.0;
    return 0.0;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

struct BenchGame {
    std::unique_ptr<EngineHost> engine;
    RenderSystem* render = nullptr;
};

bool openGame(const AppOptions& options, const char* defaultScene, BenchGame& game) {
    game.engine = createGameEngine(options);
    game.render = game.engine->system<RenderSystem>();
    if (!game.render) {
        std::fprintf(stderr, "stuntline: the benchmark needs a window (SDL_VIDEODRIVER=offscreen works)\n");
        return false;
    }
    int level = static_cast<int>(envNumber("STUNTLINE_BENCH_LEVEL", 1.0));
    game.engine->prefs().SetInt("SelectedLevel", level - 1);
    game.engine->prefs().SetInt("SelectedLevel1", level - 1);
    return startGame(*game.engine, options.scene.empty() ? defaultScene : options.scene);
}

const char* sceneName(const AppOptions& options, const char* fallback) {
    return options.scene.empty() ? fallback : options.scene.c_str();
}

// The track editor worked as a player works it: the view turns round the track without stopping
// (a finger dragging it), and once a second a piece is changed, so the track is built again.
// Returns the main thread's milliseconds of the change, or nothing in frames without one.
std::optional<double> workTheEditor(EngineHost& e, int frame) {
    if (auto* view = e.FindObjectOfType<TrackEditorView>()) view->orbit(0.5f);
    if (frame % 60 != 59) return std::nullopt;
    const char* step = frame / 60 % 2 ? "LengthLess" : "LengthMore";
    const double before = threadCpuSeconds();
    for (auto& o : e.objects())
        if (o->alive() && o->activeInHierarchy() && o->name() == step)
            if (auto* b = o->get<Button>()) b->click();
    return (threadCpuSeconds() - before) * 1000.0;
}

}  // namespace

int runFrameBench(const AppOptions& options) {
    BenchGame game;
    if (!openGame(options, "LevelsScene", game)) return 2;
    EngineHost& e = *game.engine;
    const int frames = static_cast<int>(envNumber("STUNTLINE_BENCH_FRAMES", 600.0));
    const double cap = envNumber("STUNTLINE_BENCH_CAP", 0.0);
    const double dt = 1.0 / 60.0;
    e.input().setAutopilot(true);
    for (int i = 0; i < 240; ++i) e.Frame(dt);
    std::vector<double> intervals;
    intervals.reserve(static_cast<size_t>(frames));
    const size_t drawn0 = game.render->framesDrawn();
    const double cpu0 = processCpuSeconds(), main0 = threadCpuSeconds(), start = nowSeconds();
    double last = start;
    const bool editor = e.scenes().activeSceneName() == "TrackEditor";
    std::vector<double> edits;
    for (int i = 0; i < frames; ++i) {
        double frameStart = nowSeconds();
        if (editor)
            if (auto edit = workTheEditor(e, i)) edits.push_back(*edit);
        e.Frame(dt);
        if (cap > 0.0) sleepRestOfFrame(frameStart, cap);
        double now = nowSeconds();
        intervals.push_back((now - last) * 1000.0);
        last = now;
    }
    game.render->waitForDriver();
    const double wall = nowSeconds() - start;
    const double cpu = (processCpuSeconds() - cpu0) * 1000.0 / frames;
    const double mainCpu = (threadCpuSeconds() - main0) * 1000.0 / frames;
    const double median = percentile(intervals, 0.5);
    std::printf("frames bench %s level %.0f %dx%d quality %d%s: %zu of %d frames drawn\n",
                sceneName(options, "LevelsScene"), envNumber("STUNTLINE_BENCH_LEVEL", 1.0),
                options.windowWidth, options.windowHeight, e.renderSettings().qualityLevel,
                cap > 0.0 ? " capped" : " uncapped", game.render->framesDrawn() - drawn0, frames);
    std::printf(
        "  frame interval median %.2f ms (%.0f fps), p90 %.2f ms, p99 %.2f ms, max %.2f ms; throughput %.1f "
        "fps\n",
        median, 1000.0 / median, percentile(intervals, 0.9), percentile(intervals, 0.99),
        percentile(intervals, 1.0), frames / wall);
    std::printf("  CPU a frame: main thread %.2f ms, driver threads %.2f ms; draw calls %zu\n", mainCpu,
                cpu - mainCpu, game.render->lastStats().drawCalls);
    if (!edits.empty())
        std::printf(
            "  an edit (the track built again): main thread %.2f ms median, %.2f ms the most, of %zu\n",
            percentile(edits, 0.5), percentile(edits, 1.0), edits.size());
    std::printf("  resident set now %.1f MiB, peak %.1f MiB\n", statusMiB("VmRSS:"), statusMiB("VmHWM:"));
    return 0;
}

int runIdleBench(const AppOptions& options) {
    // The desktop runner's own loop: a session stepped in real time under its frame cap.
    AppOptions o = options;
    if (o.scene.empty()) o.scene = "Main";
    int exitCode = 0;
    auto session = WindowSession::start(o, exitCode);
    if (!session) return exitCode;
    Engine& e = session->engine();
    RenderSystem* render = e.system<RenderSystem>();
    const double seconds = envNumber("STUNTLINE_BENCH_SECONDS", 10.0);
    auto play = [&](double until) {
        while (nowSeconds() < until) {
            double start = nowSeconds();
            if (!session->frame(start)) return;
            sleepRestOfFrame(start, session->frameCapHz());
        }
    };
    play(nowSeconds() + 4.0);
    const size_t drawn0 = render->framesDrawn();
    const unsigned long long frames0 = e.time().frameCount;
    const double cpu0 = processCpuSeconds(), start = nowSeconds();
    play(start + seconds);
    const double wall = nowSeconds() - start;
    std::printf("idle bench %s %dx%d quality %d, %.0f s untouched\n", o.scene.c_str(), o.windowWidth,
                o.windowHeight, e.renderSettings().qualityLevel, wall);
    std::printf("  cores used %.3f; frames %.1f a second, of which drawn %.1f; peak resident set %.1f MiB\n",
                (processCpuSeconds() - cpu0) / wall,
                static_cast<double>(e.time().frameCount - frames0) / wall,
                static_cast<double>(render->framesDrawn() - drawn0) / wall, statusMiB("VmHWM:"));
    return session->finish();
}

}  // namespace sl
