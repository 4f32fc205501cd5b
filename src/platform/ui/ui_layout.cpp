#include "platform/ui/ui_layout.h"

#include <algorithm>

namespace sl {

ScreenRect UiScreen::safeRect() const {
    ScreenRect r{{safeArea.left, safeArea.bottom}, {size.x - safeArea.right, size.y - safeArea.top}};
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return rect();
    return r;
}

float canvasScale(Vec2 screenSize, Vec2 referenceResolution) {
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
    // A 1920 x 1200 screen over 1280 x 720 gives min(1.5, 1.67) = 1.5.
    return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

Vec2 anchorPoint(const ScreenRect& r, Anchor anchor) {
    Vec2 c = r.center();
    switch (anchor) {
        case Anchor::TopLeft:
            return {r.min.x, r.max.y};
        case Anchor::Top:
            return {c.x, r.max.y};
        case Anchor::TopRight:
            return r.max;
        case Anchor::Left:
            return {r.min.x, c.y};
        case Anchor::Center:
        case Anchor::Stretch:
            return c;
        case Anchor::Right:
            return {r.max.x, c.y};
        case Anchor::BottomLeft:
            return r.min;
        case Anchor::Bottom:
            return {c.x, r.min.y};
        case Anchor::BottomRight:
            return {r.max.x, r.min.y};
    }
    return c;
}

// The anchor point plus offset is the element's centre, not its edge. For Stretch, size is the
// total margin: a parent 1000 wide with size.x 100 at scale 0.5 gives 950, 25 less on each side.
ScreenRect placeRect(const ScreenRect& parent, const UIRect& rect, float scale) {
    Vec2 center = anchorPoint(parent, rect.anchor) + rect.offset * scale;
    Vec2 size = rect.anchor == Anchor::Stretch ? glm::max(parent.size() - rect.size * scale, Vec2(0.f))
                                               : rect.size * scale;
    return ScreenRect::centered(center, size);
}

}  // namespace sl
