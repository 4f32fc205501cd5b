/*
 * Checks the screen rectangle that a world box, with or without its shadow, can reach.
 * widenByBoxOnScreen grows the rectangle held by View, and the tests project known points to see
 * whether they fall inside it. It returns false when the reach has no usable bound.
 */
#include "platform/render/screen_reach.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

constexpr Vec2 kScreen{800.f, 600.f};

// A camera at the origin looking down -Z; a unit box 10 m ahead, a metre above a floor at y = -2.
struct View {
    Mat4 vp = glm::perspective(glm::radians(60.f), kScreen.x / kScreen.y, 0.1f, 500.f) *
              glm::lookAt(Vec3(0.f), Vec3(0.f, 0.f, -1.f), Vec3(0.f, 1.f, 0.f));
    Vec2 onScreen(Vec3 p) const {
        Vec4 c = vp * Vec4(p, 1.f);
        return (Vec2(c) / c.w * 0.5f + 0.5f) * kScreen;
    }
    // Starts inside out, with min above max, so the first point taken in sets both corners.
    ScreenRect area{Vec2(1e30f), Vec2(-1e30f)};
    bool widen(Vec3 lo, Vec3 hi, bool shadow, Vec3 sun) {
        return widenByBoxOnScreen(lo, hi, shadow, sun, -2.f, vp, kScreen, area);
    }
};

const Vec3 kLo{-0.5f, -0.5f, -10.5f}, kHi{0.5f, 0.5f, -9.5f};

TEST(ScreenReach, TheBoxAndTheShadowItThrowsAlongTheSun) {
    const Vec3 slanted = glm::normalize(Vec3(-1.f, -1.f, 0.f));  // the shadow falls to the left
    struct Case {
        const char* what;
        bool shadow;
        Vec3 sun;
        Vec3 inside;  // a point the area must show
        bool leftOfBox;
    } cases[] = {
        {"no shadow", false, slanted, {0.f, 0.f, -10.f}, false},
        {"overhead sun: the floor under the box", true, {0.f, -1.f, 0.f}, {0.f, -2.f, -10.f}, false},
        {"slanted sun: the floor a metre and a half to the left", true, slanted, {-2.f, -2.f, -10.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View v;
        ASSERT_TRUE(v.widen(kLo, kHi, c.shadow, c.sun));
        EXPECT_TRUE(v.area.contains(v.onScreen({0.f, 0.f, -10.f})));
        EXPECT_TRUE(v.area.contains(v.onScreen(c.inside)));
        // The box's near left edge, x = -0.5 at 9.5 m, looks like -0.53 at 10 m. The mark at -0.9
        // is beyond that, so only the slanted shadow crosses it.
        EXPECT_EQ(v.area.min.x < v.onScreen({-0.9f, 0.f, -10.f}).x, c.leftOfBox);
    }
}

TEST(ScreenReach, UnboundedWhenItReachesBehindTheCameraOrTheSunIsLow) {
    View v;
    EXPECT_FALSE(v.widen({-1.f, -1.f, -1.f}, {1.f, 1.f, 5.f}, false, {0.f, -1.f, 0.f}));
    // This sun carries a shadow 1 / 0.05 = 20 m sideways for each metre it falls.
    EXPECT_FALSE(v.widen(kLo, kHi, true, glm::normalize(Vec3(1.f, -0.05f, 0.f))));
}

}  // namespace
}  // namespace sl
