#pragma once
// Layout of a UI element on its canvas. Positions and sizes are in reference pixels of the canvas
// (1280 x 720); the canvas scales them to the window, and anchors keep elements at their edge or
// corner whatever the window's shape.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

class UIRect final : public Component {
public:
    UIRect() = default;
    UIRect(Anchor anchor, Vec2 offset, Vec2 size) : anchor(anchor), offset(offset), size(size) {}

    Anchor anchor = Anchor::Center;
    // From the anchor point of the parent rect to this element's centre; +x right, +y up.
    Vec2 offset{0.f};
    // Width and height; with Anchor::Stretch, the margin subtracted from the parent's size.
    Vec2 size{100.f, 100.f};
};

// The root of a UI tree. Higher sort orders draw on top and get input first.
class Canvas final : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1280.f, 720.f};
};

}  // namespace sl
