// The browser's runner: the page owns the loop and calls one frame per animation frame. Frames come
// at the display's rate (60, 90 or 120 Hz); the game runs at most at its own cap and skips the rest,
// which leaves the canvas showing the last frame. A hidden page runs no frames: the page tells the
// game first (web/page.js), so it saves and falls silent. When the browser drops the WebGL context
// (an Android browser in the background often does), the game stands still until it is given back
// and then makes every GL object again.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "app/window_session.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "targets/target.h"

namespace sl {
namespace {

// The page's one session: it lives as long as the page.
WindowSession* gSession = nullptr;
bool gHidden = false;
bool gAudioPausedBeforeHiding = false;
double gLastFrameAt = -1.0;

double nowSeconds() {
    return emscripten_get_now() / 1000.0;
}

// A frame is let through a little early, so a 60 Hz display's jitter never halves a 60 Hz cap.
constexpr double kCapSlack = 0.004;

void frame(void*) {
    WindowSession& s = *gSession;
    double now = nowSeconds();
    if (!s.scripted() && gLastFrameAt >= 0.0 && now - gLastFrameAt < 1.0 / s.frameCapHz() - kCapSlack) return;
    gLastFrameAt = now;
    if (s.frame(now)) return;
    // A script has ended (its result is on the console) or failed: the game goes on without it. The
    // game never quits a page; the quit button returns to the start screen (the device backend).
    if (s.scripted()) {
        std::printf("script finished with status %d\n", s.finish());
        s.dropScript();
    }
}

// Returning true asks the browser for the context back (the event's default is to keep it lost).
EM_BOOL contextLost(int, const void*, void*) {
    if (gSession) gSession->gpuLost();
    return EM_TRUE;
}

EM_BOOL contextRestored(int, const void*, void*) {
    // A restored context has none of the extensions the GL layer turned on when it was made.
    EM_ASM({
        var c = GL.currentContext;
        if (c) {
            c.initExtensionsDone = false;
            GL.initExtensions(c);
        }
    });
    if (gSession && !gSession->gpuRestored()) {
        EM_ASM({
            if (Module.gameFailed) Module.gameFailed();
        });
    }
    return EM_TRUE;
}

}  // namespace

int runInWindow(const AppOptions& options) {
    AppOptions pageOptions = options;
    pageOptions.workerThreads = false;  // no threads without the page being cross-origin isolated
    int exitCode = 0;
    auto session = WindowSession::start(pageOptions, exitCode);
    if (!session) {
        // The page says so in words rather than leaving a blank canvas (the reason is on the console).
        EM_ASM({
            if (Module.gameFailed) Module.gameFailed();
        });
        return exitCode;
    }
    gSession = session.release();
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, contextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, contextRestored);
    emscripten_set_main_loop_arg(frame, nullptr, 0, false);
    return 0;
}

}  // namespace sl

extern "C" {

// The page is hidden (another tab, the phone's home screen) or shown again. Hidden, no frame runs until
// it is shown, so the game saves now and goes silent; shown, the frame clock starts again so game time
// does not jump by the time the page was away.
EMSCRIPTEN_KEEPALIVE void web_set_hidden(int hidden) {
    if (!sl::gSession || sl::gHidden == (hidden != 0)) return;
    sl::Engine& engine = sl::gSession->engine();
    sl::gHidden = hidden != 0;
    if (sl::gHidden) {
        sl::gAudioPausedBeforeHiding = engine.audio().paused;
        engine.audio().paused = true;
        engine.SavePrefsNow();
    } else {
        engine.audio().paused = sl::gAudioPausedBeforeHiding;
        sl::gSession->restartFrameClock();
    }
}

// Writes unsaved progress now (the page is closing: no frame may follow).
EMSCRIPTEN_KEEPALIVE void web_save_now() {
    if (sl::gSession) sl::gSession->engine().SavePrefsNow();
}

}  // extern "C"
