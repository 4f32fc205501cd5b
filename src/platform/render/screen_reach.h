#pragma once
// Where a world box, and the shadow it throws, lands on the screen: the pixels a partial redraw or
// a pass kept to a part of the screen has to cover.
#include "platform/engine/math.h"
#include "platform/ui/ui_layout.h"

namespace sl {

// Widens `area` (window pixels of a `screen`-sized target, origin bottom left) by the box [lo, hi]
// as `viewProjection` sees it; with `withShadow`, by the box's shadow too, thrown along the sun's
// direction `sun` down to the height `floorY`. False when that reaches behind the camera, or the
// sun is too low for the shadow to end: no area then bounds it.
bool widenByBoxOnScreen(Vec3 lo, Vec3 hi, bool withShadow, Vec3 sun, float floorY, const Mat4& viewProjection,
                        Vec2 screen, ScreenRect& area);

}  // namespace sl
