// The desktop's runner: its own frame loop, capped so an idle menu does not spin a core.
#include "app/frame_clock.h"
#include "app/render_bench.h"
#include "app/window_runner.h"
#include "app/window_session.h"

namespace sl {

int runInWindow(const AppOptions& options) {
    if (!options.bench.empty()) return runRenderBench(options);
    int exitCode = 0;
    auto session = WindowSession::start(options, exitCode);
    if (!session) return exitCode;
    for (;;) {
        double start = nowSeconds();
        if (!session->frame(start)) break;
        // A script runs as fast as it can, on the fixed frame time.
        if (!session->scripted()) sleepRestOfFrame(start, session->frameCapHz());
    }
    return session->finish();
}

}  // namespace sl
