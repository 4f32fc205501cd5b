/*
 * Takes one snapshot of the scene's UI nodes in the constructor; the name lookups then search that
 * stored list. Names are read through each node's object pointer, so the scene's objects must
 * outlive the layout, and a new layout is needed after the UI changes. The rect helpers are plain
 * comparisons in screen pixels.
 */
#include "support/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/packages/admob_client.h"
#include "platform/ui/ui_layout.h"

namespace sl::test {

const std::vector<Vec2>& phoneScreens() {
    static const std::vector<Vec2> screens = {{854.f, 480.f}, {1280.f, 720.f}, {2400.f, 1080.f}};
    return screens;
}

ScreenLayout::ScreenLayout(const Engine& e, Vec2 screenSize) : screen(screenSize) {
    collectUi(e, screenSize, nodes);
}

const UiNode* ScreenLayout::node(const std::string& name) const {
    const UiNode* found = nullptr;
    // Runs on after a match, so a later node replaces an earlier namesake.
    for (const UiNode& n : nodes)
        if (n.object->name() == name) found = &n;
    return found;
}

std::optional<ScreenRect> ScreenLayout::rect(const std::string& name) const {
    if (const UiNode* n = node(name)) return n->rect;
    return std::nullopt;
}

ScreenRect ScreenLayout::of(const std::string& name) const {
    if (auto r = rect(name)) return *r;
    // Non-fatal: the test goes on with an empty rect.
    ADD_FAILURE() << name << " is not on the screen";
    return {};
}

ScreenRect ScreenLayout::bannerStrip() const {
    float k = canvasScale(screen, {1280.f, 720.f});
    Vec2 size = AdSize::Banner().referenceSize() * k;
    return {{screen.x * 0.5f - size.x * 0.5f, 0.f}, {screen.x * 0.5f + size.x * 0.5f, size.y}};
}

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    // Strict, so rects that merely share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    // Half a pixel of slack for rounding: a left edge 0.4 outside passes, 0.6 fails.
    const float e = 0.5f;
    return inner.min.x >= outer.min.x - e && inner.min.y >= outer.min.y - e &&
           inner.max.x <= outer.max.x + e && inner.max.y <= outer.max.y + e;
}

}  // namespace sl::test
