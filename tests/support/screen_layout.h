#pragma once
// Where the open scene's UI lands on a screen of a given size, for layout tests: the rect of a
// named element and the strip the main banner takes.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/ui_tree.h"

namespace sl::test {

// The three screens every layout is checked on (854x480, 1280x720, 2400x1080).
const std::vector<Vec2>& phoneScreens();

struct ScreenLayout {
    std::vector<UiNode> nodes;
    Vec2 screen{0.f};
    ScreenLayout(const Engine& e, Vec2 screenSize);
    // The drawn rect of the active element `name` (the last one drawn, when several share it).
    std::optional<ScreenRect> rect(const std::string& name) const;
    // The same, failing the test when `name` is not on screen.
    ScreenRect of(const std::string& name) const;
    const UiNode* node(const std::string& name) const;
    // The main banner's strip at the bottom centre, in screen pixels.
    ScreenRect bannerStrip() const;
};

bool overlaps(const ScreenRect& a, const ScreenRect& b);
bool inside(const ScreenRect& inner, const ScreenRect& outer);

}  // namespace sl::test
