#pragma once
// The window on SDL2: an OpenGL ES 3.0 context, and the device's input read into the engine's input
// model at the start of every frame (mouse as a touch, real touches, keyboard, gamepad, tilt from an
// accelerometer or emulated from keys and the stick, typed text). The platform's own: the runners
// see it as a Window (window.h).
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/device/motion_sensor.h"
#include "platform/device/window.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/input.h"

namespace sl {

class SdlWindow : public Window {
public:
    static std::unique_ptr<SdlWindow> openSdl(const WindowOptions& options, std::string& error);
    ~SdlWindow() override;

    void beginFrame(Engine& engine) override;
    void lateFrame(Engine& engine) override;
    void swap() override { SDL_GL_SwapWindow(window_); }
    int drawableWidth() const override { return drawW_; }
    int drawableHeight() const override { return drawH_; }
    void setUi(UiSystem* ui) override { ui_ = ui; }
    double secondsSinceInput() const override { return (SDL_GetTicks64() - lastInputTicks_) / 1000.0; }
    void toggleFullscreen();
    SDL_Window* sdlWindow() const { return window_; }
    bool overlayRequested() const { return overlay_; }
    // Events also offered to the developer overlay; it returns true for the ones it used.
    void setEventHook(bool (*hook)(const SDL_Event&)) { eventHook_ = hook; }

private:
    SdlWindow() = default;
    void handle(Engine& engine, const SDL_Event& e);
    // Focus and size: losing the focus silences and saves, as going to the background does.
    void windowEvent(Engine& engine, Uint8 event);
    // The mouse is finger 0.
    void mouseMoved(const SDL_MouseMotionEvent& motion);
    void mouseButton(const SDL_MouseButtonEvent& button);
    void finger(const SDL_TouchFingerEvent& touch);
    void gamepadRemoved(SDL_JoystickID which);
    // The d-pad moves the UI's highlight, A presses it, B is Escape.
    void gamepadButtonDown(Engine& engine, Uint8 button);
    void key(Engine& engine, SDL_Scancode code, bool down);
    void readGamepad(Engine& engine);
    void updateTilt(Engine& engine);
    void publishMotionPermissionAreas();
    void publishTouches(Engine& engine);
    Vec2 toScreen(float x, float y) const;
    void refreshSize();

    struct Finger {
        Vec2 position{0.f}, previous{0.f};
        bool down = true, up = false, began = true;
    };
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SDL_GameController* pad_ = nullptr;
    std::unique_ptr<MotionSensor> motion_;
    std::vector<ScreenRect> motionAreas_, motionAreasSeen_;
    UiSystem* ui_ = nullptr;
    bool (*eventHook_)(const SDL_Event&) = nullptr;
    int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
    std::map<int, Finger> fingers_;  // 0 is the mouse
    Vec2 mouse_{0.f};
    float mouseDx_ = 0.f;
    bool mouseHeld_ = false;
    bool focusPauseActive_ = false, pausedBeforeFocusLoss_ = false;
    bool overlay_ = false;
    float tiltX_ = 0.f;
    bool padDriving_[static_cast<int>(DrivingControl::Count)] = {};
    bool keyDriving_[static_cast<int>(DrivingControl::Count)] = {};
    Uint64 lastInputTicks_ = 0;
};

}  // namespace sl
