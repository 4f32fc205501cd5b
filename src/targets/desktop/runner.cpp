// The desktop's runner: its own frame loop, capped so an idle menu does not spin a core.
#include "app/window_session.h"
#include "platform/device/frame_clock.h"
#include "targets/target.h"

namespace sl {

int runInWindow(const AppOptions& options) {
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
