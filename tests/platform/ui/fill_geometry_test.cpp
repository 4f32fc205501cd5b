#include "platform/ui/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sl {
namespace {

// Area of a triangle fan (a convex or star-shaped polygon around its first point).
float fanArea(const std::vector<Vec2>& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::fabs(a) * 0.5f;
}

const ScreenRect kRect{{100.f, 50.f}, {300.f, 150.f}};  // 200 x 100

TEST(FillGeometry, CoveredAreaFollowsTheClampedFraction) {
    struct Case {
        float fraction, expectedShare;
    };
    const Case cases[] = {{-0.5f, 0.f}, {0.f, 0.f}, {0.1f, 0.1f}, {0.25f, 0.25f},
                          {0.6f, 0.6f}, {1.f, 1.f}, {3.f, 1.f}};
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "method " << static_cast<int>(m) << " fraction " << c.fraction);
            auto poly = fillPolygon(kRect, m, c.fraction);
            if (c.expectedShare == 0.f) {
                EXPECT_TRUE(poly.empty());
                continue;
            }
            // Radial shares are of angle, not area; on a rect they match only at the quarter marks.
            if (m == FillMethod::Radial360 && std::fmod(c.expectedShare, 0.25f) > 1e-4f) continue;
            EXPECT_NEAR(fanArea(poly), c.expectedShare * 200.f * 100.f, 1.f);
        }
    }
}

TEST(FillGeometry, HorizontalGrowsFromTheLeftAndVerticalFromTheBottom) {
    auto h = fillPolygon(kRect, FillMethod::Horizontal, 0.3f);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_FLOAT_EQ(h[0].x, 100.f);
    EXPECT_FLOAT_EQ(h[2].x, 160.f);
    EXPECT_FLOAT_EQ(h[2].y, 150.f);
    auto v = fillPolygon(kRect, FillMethod::Vertical, 0.3f);
    EXPECT_FLOAT_EQ(v[0].y, 50.f);
    EXPECT_FLOAT_EQ(v[2].y, 80.f);
    EXPECT_FLOAT_EQ(v[2].x, 300.f);
    EXPECT_EQ(fillPolygon(kRect, FillMethod::None, 0.f).size(), 4u);
}

TEST(FillGeometry, RadialSweepsClockwiseFromTwelveOClock) {
    // A quarter: centre, top middle, top-right corner, right middle.
    auto q = fillPolygon(kRect, FillMethod::Radial360, 0.25f);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0], Vec2(200.f, 100.f));
    EXPECT_NEAR(q[1].x, 200.f, 1e-3f);
    EXPECT_NEAR(q[1].y, 150.f, 1e-3f);
    EXPECT_EQ(q[2], Vec2(300.f, 150.f));
    EXPECT_NEAR(q[3].x, 300.f, 1e-3f);
    EXPECT_NEAR(q[3].y, 100.f, 1e-3f);
    // Every point of a partial sweep lies on the right half until the half-way mark.
    for (Vec2 p : fillPolygon(kRect, FillMethod::Radial360, 0.45f)) EXPECT_GE(p.x, 200.f - 1e-3f);
}

}  // namespace
}  // namespace sl
