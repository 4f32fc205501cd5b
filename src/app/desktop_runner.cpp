#include "app/desktop_runner.h"

#include <SDL.h>

#include <cstdio>

#include "app/automation/script_driver.h"
#include "app/game_setup.h"
#include "app/render_bench.h"
#include "platform/device/sdl_window.h"
#include "platform/render/render_system.h"

namespace sl {
namespace {

constexpr double kFrameCapHz = 60.0;
// With nobody touching anything for a while (a menu left open, a phone on the table) frames come
// at half the rate: still smooth for a turning car, and half the battery.
constexpr double kIdleFrameCapHz = 30.0;
constexpr double kIdleAfterSeconds = 2.0;
// A --screenshot without a script is taken once the first frames have settled.
constexpr unsigned long long kScreenshotFrame = 3;

double now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// Sleeps away what is left of the frame's share of time, so an idle menu does not spin a core.
void capFrame(double frameStart, double hz) {
    double end = frameStart + 1.0 / hz;
    double left = end - now();
    if (left > 0.0015) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    while (now() < end) SDL_Delay(0);
}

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
    double last = now();
    while (!engine->quitRequested()) {
        double start = now();
        if (driver && !driver->beforeFrame()) break;
        if (!screenshotDone && engine->time().frameCount + 1 >= kScreenshotFrame) {
            render->requestScreenshot(options.screenshot);
            screenshotDone = true;
        }
        // A script sees the same fixed frames as a headless run; the player sees real time.
        engine->Frame(driver ? options.frameTime : start - last);
        last = start;
        if (!driver) capFrame(start, window->secondsSinceInput() > kIdleAfterSeconds ? kIdleFrameCapHz : kFrameCapHz);
    }
    engine->SavePrefsNow();
    if (!options.screenshot.empty() && render->screenshotsWritten() == 0 && !render->screenshotError().empty())
        return 1;
    return driver ? driver->exitCode() : 0;
}

}  // namespace sl
