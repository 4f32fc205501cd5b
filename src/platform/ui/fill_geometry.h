#pragma once
// The visible part of a filled image (progress bars, gauges) as screen-space geometry.
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"

namespace sl {

// Horizontal fills grow from the left edge, vertical ones from the bottom; radial fills sweep
// clockwise from twelve o'clock. The result is a triangle fan: for radial fills the first point is
// the centre; for the others it is the four corners of the kept rect. Empty when nothing shows.
// The fraction is clamped to 0..1; FillMethod::None shows the whole rect.
std::vector<Vec2> fillPolygon(const ScreenRect& rect, FillMethod method, float fraction);
// The same into `out` (cleared first), reusing its storage.
void fillPolygon(const ScreenRect& rect, FillMethod method, float fraction, std::vector<Vec2>& out);

}  // namespace sl
