/*
 * Projects a box's corners, and where their shadows land, to pixels and grows the caller's
 * rectangle round them.
 */
#include "platform/render/screen_reach.h"

#include <algorithm>

namespace sl {

bool widenByBoxOnScreen(Vec3 lo, Vec3 hi, bool withShadow, Vec3 sun, float floorY, const Mat4& viewProjection,
                        Vec2 screen, ScreenRect& area) {
    Vec3 corners[16];
    int n = 0;
    for (int i = 0; i < 8; ++i)
        corners[n++] = {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    if (withShadow) {
        if (sun.y > -0.1f) return false;
        // A corner 2 above the floor under sun (0.6, -0.8, 0) travels 2 / 0.8 = 2.5 along it,
        // landing 1.5 aside.
        for (int i = 0; i < 8; ++i)
            corners[n++] = corners[i] + sun * (std::max(corners[i].y - floorY, 0.f) / -sun.y);
    }
    for (int i = 0; i < n; ++i) {
        Vec4 c = viewProjection * Vec4(corners[i], 1.f);
        // Earlier corners may have widened `area` already, so it means nothing after false.
        if (c.w < 0.05f) return false;
        Vec2 p = (Vec2(c.x, c.y) / c.w * 0.5f + 0.5f) * screen;
        area.min = glm::min(area.min, p);
        area.max = glm::max(area.max, p);
    }
    return true;
}

}  // namespace sl
