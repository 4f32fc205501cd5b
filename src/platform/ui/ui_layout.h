#pragma once
// Where UI elements land on the screen. A canvas maps its reference resolution onto the window by the
// smaller of the two axis factors, so everything designed for 1280 x 720 stays visible on any shape;
// anchors then pin each element to its parent's edge, corner or centre.
#include "platform/engine/math.h"
#include "platform/ui/ui_rect.h"

namespace sl {

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    Vec2 min{0.f}, max{0.f};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    static ScreenRect centered(Vec2 c, Vec2 size) { return {c - size * 0.5f, c + size * 0.5f}; }
};

// The edges of a screen the UI keeps clear of (a notch, rounded corners, a home indicator), in
// screen pixels.
struct EdgeInsets {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

// The screen a UI is laid out on: its size in pixels, how many of them make a point (the unit a
// platform's touch guidelines count in: a CSS pixel in a browser, a window coordinate on the
// desktop), and the edges its anchored elements keep clear of.
struct UiScreen {
    Vec2 size{1280.f, 720.f};
    float pixelsPerPoint = 1.f;
    EdgeInsets safeArea;

    ScreenRect rect() const { return {Vec2(0.f), size}; }
    // The screen less its insets (the whole screen where they leave nothing).
    ScreenRect safeRect() const;
};

// Reference pixels to screen pixels: min(width / refWidth, height / refHeight).
float canvasScale(Vec2 screenSize, Vec2 referenceResolution);
// The point of `parent` an anchor pins to (Stretch: the centre).
Vec2 anchorPoint(const ScreenRect& parent, Anchor anchor);
// The screen rect of an element inside `parent` at the canvas scale `scale`.
ScreenRect placeRect(const ScreenRect& parent, const UIRect& rect, float scale);

}  // namespace sl
