/*
 * Checks the named sky looks and the ring of land built from them. themeSkies lists the skies of a
 * theme, skyLook turns a name into colours, fog, light and ridge heights, and buildLandMesh turns
 * a look into vertices, indices and sectors. The mesh tests walk the index range of each sector
 * and measure vertices as directions from the centre of the ring. A look without a skyline yields
 * no mesh.
 */
#include "platform/render/sky_land.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/sky_looks.h"

namespace sl {
namespace {

// Every level theme has skies of its own, each with its light, fog and land; the last choice is
// the first again (the controller never draws the last).
TEST(SkyLooks, EveryThemeHasItsOwnSkiesWithLightAndLand) {
    // An unknown name falls back to this look, so a themed sky that matches both its zenith and
    // horizon is taken as having no entry of its own.
    const SkyLook day = skyLook("day");
    for (const char* theme : {"meadow", "desert", "snow", "sunset", "night", "sky"}) {
        const std::vector<std::string> skies = themeSkies(theme);
        ASSERT_GE(skies.size(), 3u) << theme;
        EXPECT_EQ(skies.back(), skies.front()) << theme;
        for (const std::string& name : skies) {
            const SkyLook look = skyLook(name);
            EXPECT_NE(look.skyline, Skyline::None) << name;
            EXPECT_FALSE(look.zenith == day.zenith && look.horizon == day.horizon)
                << name << " is the fallback";
            EXPECT_LT(look.fogStart, look.fogEnd) << name;
            EXPECT_GT(look.sunElevation, 5.f) << name;
        }
    }
    EXPECT_EQ(themeSkies("no such theme"), themeSkies("meadow"));
    EXPECT_TRUE(skyLook("night_city").stars);
    EXPECT_EQ(skyLook("night_city").skyline, Skyline::City);
    EXPECT_EQ(skyLook("snow").skyline, Skyline::Peaks);
}

TEST(SkyLand, ASkyWithoutLandBuildsNothing) {
    LandMesh mesh;
    EXPECT_FALSE(buildLandMesh(skyLook("day"), mesh));
    EXPECT_TRUE(mesh.vertices.empty());
}

// The ring is whole, in sectors the renderer can cull by their bounds, and its ridges keep to
// their heights.
TEST(SkyLand, TheRingIsSplitIntoSectorsThatBoundTheirOwnTriangles) {
    for (const char* name : {"meadow", "snow", "night_city"}) {
        const SkyLook look = skyLook(name);
        LandMesh mesh;
        ASSERT_TRUE(buildLandMesh(look, mesh)) << name;
        ASSERT_FALSE(mesh.sectors.empty());
        // Sectors must lie end to end: each starts where the one before stopped, and the last ends
        // at the index count. A gap would leave triangles undrawn, an overlap would draw them
        // twice.
        uint32_t next = 0;
        for (const LandSector& s : mesh.sectors) {
            EXPECT_EQ(s.firstIndex, next) << name;
            next += s.indexCount;
            for (uint32_t i = s.firstIndex; i < s.firstIndex + s.indexCount; ++i) {
                ASSERT_LT(mesh.indices[i], mesh.vertices.size());
                const Vec3 p = mesh.vertices[mesh.indices[i]].position;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, s.lo - 1e-5f)) &&
                            glm::all(glm::lessThanEqual(p, s.hi + 1e-5f)))
                    << name;
            }
        }
        EXPECT_EQ(next, mesh.indices.size()) << name;
        const float top = std::max(look.farHeight, look.nearHeight);
        for (const LandVertex& v : mesh.vertices) {
            const float r = glm::length(v.position);
            EXPECT_TRUE(r > 0.96f && r < 1.001f) << name;
            // Ridge heights are sines of the angle above the horizon, hence y / r and not y alone.
            EXPECT_LE(v.position.y / r, top + 1e-4f) << name;
            EXPECT_GE(v.position.y / r, -0.1f) << name;
        }
    }
}

TEST(SkyLand, RidgesStayUnderTheirHeightsAndTheCityHasLitWindows) {
    const SkyLook hills = skyLook("meadow");
    for (int i = 0; i < 360; ++i) {
        // Covers the full turn from -180 to 179 degrees, one degree at a time.
        const float a = glm::radians(static_cast<float>(i - 180));
        EXPECT_GE(farRidge(hills, a), 0.f);
        EXPECT_LE(farRidge(hills, a), hills.farHeight + 1e-5f);
        EXPECT_LE(nearRidge(hills, a), hills.nearHeight + 1e-5f);
    }
    LandMesh city;
    buildLandMesh(skyLook("night_city"), city);
    int lit = 0;
    // Counts vertices, not windows: each one with full red and green above 200 adds 1.
    for (const LandVertex& v : city.vertices) lit += v.color[0] == 255 && v.color[1] > 200 ? 1 : 0;
    EXPECT_GT(lit, 100);
}

}  // namespace
}  // namespace sl
