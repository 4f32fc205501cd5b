#pragma once
// Lays the active children of its object out in a grid: a fixed number of columns that share the
// object's width, rows of a fixed height from the top. Each child is placed inside its cell by its
// own rect (Anchor::Stretch with no margin fills the cell).
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/ui_layout.h"

namespace sl {

class GridLayout : public Component {
public:
    int columns = 4;
    float cellHeight = 100.f;  // reference pixels
    Vec2 spacing{10.f};        // between cells
    Vec2 padding{0.f};         // inside the object's edges

    // The screen rect of cell `index` (row by row, left to right) inside `area` at `scale`.
    ScreenRect cell(const ScreenRect& area, int index, float scale) const;
};

}  // namespace sl
