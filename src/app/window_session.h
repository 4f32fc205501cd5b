#pragma once
// One run of the game in a window, stepped a frame at a time by the runner that owns the loop.
// It carries what both runners share: the engine with its window and renderer, an automation script
// played between frames on the fixed frame time, the --screenshot moment, and the frame-rate cap.
#include <memory>

#include "app/automation/script_driver.h"
#include "app/command_line.h"
#include "platform/engine/engine_host.h"
#include "platform/render/render_scale_governor.h"

namespace sl {

class Engine;
class Window;
class RenderSystem;

class WindowSession {
public:
    // Opens the window and starts the first scene; nothing (with a message) and `exitCode` set when
    // it cannot.
    static std::unique_ptr<WindowSession> start(const AppOptions& options, int& exitCode);
    ~WindowSession();

    // Runs one frame that began at `nowSeconds`; false once the run is over (the player quit or a
    // script ended or failed).
    bool frame(double nowSeconds);
    // The rate the runner should hold while no script plays: 60 Hz, or 30 once nobody has touched
    // anything for a while (a menu left open, a phone on the table), 20 if then only a part of a
    // still view moves (the renderer's onlyAPartMoves()).
    double frameCapHz() const;
    bool scripted() const { return driver_ != nullptr; }
    // Lets the game go on without its script (the browser keeps playing after a script ends).
    void dropScript() { driver_.reset(); }
    // The next frame counts from its own start (after the page was hidden: no jump in game time).
    void restartFrameClock() { lastFrameAt_ = -1; }
    // The GL context is gone (a browser took the GPU back): the game saves, stands still and falls
    // silent; frames do nothing until the context is back.
    void gpuLost();
    // The context is back: the renderer makes every GL object again and the game goes on where it
    // stood, its clock restarted (no jump in game time). False when the renderer cannot start again.
    bool gpuRestored();
    bool waitingForGpu() const { return gpuLost_; }
    // Saves what is unsaved and gives the exit status of the run.
    int finish();

    EngineHost& engine() { return *engine_; }
    Window& window() { return *window_; }

private:
    WindowSession() = default;

    AppOptions options_;
    std::unique_ptr<EngineHost> engine_;
    std::unique_ptr<ScriptDriver> driver_;
    Window* window_ = nullptr;
    RenderSystem* render_ = nullptr;
    bool screenshotDone_ = true;
    bool scriptFailed_ = false;
    double lastFrameAt_ = -1;
    // The 3D scene's scale, where the target lets the frames' pace set it and no script plays.
    RenderScaleGovernor scaleGovernor_;
    bool adaptScale_ = false;
    bool gpuLost_ = false;
    bool audioPausedBeforeGpuLoss_ = false;
};

}  // namespace sl
