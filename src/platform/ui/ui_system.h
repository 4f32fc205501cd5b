#pragma once
// Feeds the frame's pointer and menu keys to the UI, before the game's Update sees the frame.
// Runs headless too: there the pointer only moves when a test or script sets touches.
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/ui/ui_input.h"

namespace sl {

class UiSystem : public EngineSystem {
public:
    void beginFrame(Engine& engine) override;
    void sceneWillUnload(Engine&) override { router_ = {}; }

    // The window's drawable size in pixels, its pixels a point and its safe area (the device layer
    // keeps them current).
    Vec2 screenSize{1280.f, 720.f};
    float pixelsPerPoint = 1.f;
    EdgeInsets safeArea;
    UiScreen screen() const { return {screenSize, pixelsPerPoint, safeArea}; }
    UiInputRouter& router() { return router_; }
    // Focus moves and presses from a gamepad, applied at the next frame's routing.
    void queueFocusStep(int step) { focusSteps_ += step; }
    void queueFocusPress() { focusPress_ = true; }
    const std::vector<UiNode>& nodes() const { return nodes_; }

private:
    UiInputRouter router_;
    std::vector<UiNode> nodes_;
    std::vector<int> touchIds_;
    int focusSteps_ = 0;
    bool focusPress_ = false;
};

// Whether the UI takes a pointer at `position` (pixels, origin bottom-left) in this frame's layout:
// a drag that starts on a button belongs to the UI, not to the 3D view behind it. Only frames that
// read the UI (a press, a release) have a layout; any other frame answers false.
bool uiTakesPointerAt(Engine& engine, Vec2 position);
// The drawable size the UI is laid out in, in pixels.
Vec2 uiScreenSize(Engine& engine);

}  // namespace sl
