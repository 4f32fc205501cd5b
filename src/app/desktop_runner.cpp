#include "app/desktop_runner.h"

#include <cstdio>

#include "app/automation/script_driver.h"
#include "app/frame_cap.h"
#include "app/game_setup.h"
#include "app/render_bench.h"
#include "platform/device/sdl_window.h"
#include "platform/render/render_system.h"

namespace sl {
namespace {

// A --screenshot without a script is taken once the first frames have settled.
constexpr unsigned long long kScreenshotFrame = 3;

}  // namespace

int runDesktop(const AppOptions& options) {
    if (!options.bench.empty()) return runRenderBench(options);
    auto engine = createGameEngine(options);
    RenderSystem* render = engine->system<RenderSystem>();
    SdlWindow* window = engine->system<SdlWindow>();
    if (!window || !render) {
        std::fprintf(stderr, "stuntline: no window could be opened (see above); run with --headless, or set "
                             "SDL_VIDEODRIVER=offscreen on a machine without a display\n");
        return 2;
    }
    bool scriptFailed = false;
    std::unique_ptr<ScriptDriver> driver = loadScript(*engine, options, scriptFailed);
    if (scriptFailed) return 2;
    if (!startGame(*engine, options.scene)) return 2;
    bool screenshotDone = options.screenshot.empty();
    double last = nowSeconds();
    while (!engine->quitRequested()) {
        double start = nowSeconds();
        if (driver && !driver->beforeFrame()) break;
        if (!screenshotDone && engine->time().frameCount + 1 >= kScreenshotFrame) {
            render->requestScreenshot(options.screenshot);
            screenshotDone = true;
        }
        // A script sees the same fixed frames as a headless run; the player sees real time.
        engine->Frame(driver ? options.frameTime : start - last);
        last = start;
        if (!driver) sleepRestOfFrame(start, frameCapHz(window->secondsSinceInput()));
    }
    engine->SavePrefsNow();
    if (!options.screenshot.empty() && render->screenshotsWritten() == 0 && !render->screenshotError().empty())
        return 1;
    return driver ? driver->exitCode() : 0;
}

}  // namespace sl
