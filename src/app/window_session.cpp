#include "app/window_session.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/automation/script_driver.h"
#include "app/game_setup.h"
#include "platform/device/window.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace sl {
namespace {

constexpr double kFrameCapHz = 60.0;
constexpr double kIdleFrameCapHz = 30.0;
// Left alone with only a part of a still view moving (the garage car turning on its stand): it
// still turns smoothly, for two thirds of the frames.
constexpr double kIdleStillViewCapHz = 20.0;
constexpr double kIdleAfterSeconds = 2.0;
// A --screenshot without a script is taken once the first frames have settled.
constexpr unsigned long long kScreenshotFrame = 3;

}  // namespace

std::unique_ptr<WindowSession> WindowSession::start(const AppOptions& options, int& exitCode) {
    std::unique_ptr<WindowSession> s(new WindowSession());
    s->options_ = options;
    s->engine_ = createGameEngine(options);
    s->render_ = s->engine_->system<RenderSystem>();
    s->window_ = s->engine_->system<Window>();
    if (!s->window_ || !s->render_) {
        std::fprintf(stderr,
                     "stuntline: no window could be opened (see above); run with --headless, or set "
                     "SDL_VIDEODRIVER=offscreen on a machine without a display\n");
        exitCode = 2;
        return nullptr;
    }
    bool scriptFailed = false;
    s->driver_ = loadScript(*s->engine_, options, scriptFailed);
    if (scriptFailed || !startGame(*s->engine_, options)) {
        exitCode = 2;
        return nullptr;
    }
    s->screenshotDone_ = options.screenshot.empty();
    s->adaptScale_ = targetAdaptsRenderScale();
    return s;
}

WindowSession::~WindowSession() = default;

bool WindowSession::frame(double nowSeconds) {
    if (engine_->quitRequested()) return false;
    if (gpuLost_) return true;
    if (driver_ && !driver_->beforeFrame()) {
        scriptFailed_ = driver_->exitCode() != 0;
        return false;
    }
    if (!screenshotDone_ && engine_->time().frameCount + 1 >= kScreenshotFrame) {
        render_->requestScreenshot(options_.screenshot);
        screenshotDone_ = true;
    }
    // A script sees the same fixed frames as a headless run; the player sees real time.
    double realSeconds = lastFrameAt_ < 0 ? options_.frameTime : nowSeconds - lastFrameAt_;
    // A script's frames are the same on every machine, so their picture is too.
    const bool adapting = adaptScale_ && !driver_ && lastFrameAt_ >= 0;
    const auto workStart =
        adapting ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    engine_->Frame(driver_ ? options_.frameTime : realSeconds);
    if (adapting) {
        const double work =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - workStart).count();
        scaleGovernor_.frame(realSeconds, work, 1.0 / frameCapHz());
        render_->setSceneScale(scaleGovernor_.scale());
    }
    lastFrameAt_ = nowSeconds;
    return !engine_->quitRequested();
}

void WindowSession::gpuLost() {
    if (gpuLost_) return;
    gpuLost_ = true;
    render_->gpuLost();
    audioPausedBeforeGpuLoss_ = engine_->audio().paused;
    engine_->audio().paused = true;
    engine_->SavePrefsNow();
}

bool WindowSession::gpuRestored() {
    if (!gpuLost_) return true;
    std::string error;
    if (!render_->gpuRestored(error)) {
        std::fprintf(stderr, "stuntline: the renderer cannot start again: %s\n", error.c_str());
        return false;
    }
    gpuLost_ = false;
    engine_->audio().paused = audioPausedBeforeGpuLoss_;
    restartFrameClock();
    return true;
}

double WindowSession::frameCapHz() const {
    if (window_->secondsSinceInput() <= kIdleAfterSeconds) return kFrameCapHz;
    return render_->onlyAPartMoves() ? kIdleStillViewCapHz : kIdleFrameCapHz;
}

int WindowSession::finish() {
    engine_->SavePrefsNow();
    if (!options_.screenshot.empty() && render_->screenshotsWritten() == 0 &&
        !render_->screenshotError().empty())
        return 1;
    return driver_ ? driver_->exitCode() : 0;
}

}  // namespace sl
