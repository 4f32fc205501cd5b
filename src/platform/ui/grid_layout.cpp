#include "platform/ui/grid_layout.h"

#include <algorithm>

namespace sl {

ScreenRect GridLayout::cell(const ScreenRect& area, int index, float scale) const {
    int cols = std::max(1, columns);
    int col = index % cols, row = index / cols;
    float inner = area.size().x - 2.f * padding.x * scale - static_cast<float>(cols - 1) * spacing.x * scale;
    float w = std::max(0.f, inner / static_cast<float>(cols));
    float h = cellHeight * scale;
    float left = area.min.x + padding.x * scale + static_cast<float>(col) * (w + spacing.x * scale);
    float top = area.max.y - padding.y * scale - static_cast<float>(row) * (h + spacing.y * scale);
    return {{left, top - h}, {left + w, top}};
}

}  // namespace sl
