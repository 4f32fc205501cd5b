// The desktop's runner: its own frame loop, capped so an idle menu does not spin a core.
#include <SDL.h>

#include "app/render_bench.h"
#include "app/window_runner.h"
#include "app/window_session.h"

namespace sl {
namespace {

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps away what is left of the frame's share of time.
void capFrame(double frameStart, double hz) {
    double end = frameStart + 1.0 / hz;
    double left = end - now();
    if (left > 0.0015) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    while (now() < end) SDL_Delay(0);
}

}  // namespace

int runInWindow(const AppOptions& options) {
    if (!options.bench.empty()) return runRenderBench(options);
    int exitCode = 0;
    auto session = WindowSession::start(options, exitCode);
    if (!session) return exitCode;
    for (;;) {
        double start = now();
        if (!session->frame(start)) break;
        // A script runs as fast as it can, on the fixed frame time.
        if (!session->scripted()) capFrame(start, session->frameCapHz());
    }
    return session->finish();
}

}  // namespace sl
