#pragma once
// The game's window as the runners see it: an engine system that reads the device's input into the
// engine's input model at the start of every frame and shows what the renderer drew. The desktop's
// and the browser's windows are SDL2 windows (sdl_window.h, the platform's own).
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"

namespace sl {

class UiSystem;

struct WindowOptions {
    int width = 1280, height = 720;
    bool vsync = true;
};

class Window : public EngineSystem {
public:
    // Opens the window and makes its GL context current; nullptr with a message when it cannot.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);

    // Shows the frame drawn.
    virtual void swap() = 0;
    // The drawable size in pixels (larger than the window's size on high-DPI screens).
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    // The UI whose buttons the keyboard and gamepad highlight moves between.
    virtual void setUi(UiSystem* ui) = 0;
    // Seconds since the player last touched, clicked, typed or used the gamepad.
    virtual double secondsSinceInput() const = 0;
};

}  // namespace sl
