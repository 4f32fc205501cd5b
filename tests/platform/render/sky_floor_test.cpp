#include "platform/render/sky_floor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/sky_looks.h"

namespace sl {
namespace {

Vec3 sunAt(float elevationDegrees) {
    const float e = glm::radians(elevationDegrees);
    return {std::cos(e), std::sin(e), 0.f};
}

std::vector<std::string> everySky() {
    std::vector<std::string> names = {"day", "sunset", "dusk", "night", "clear"};
    for (const char* theme : {"meadow", "desert", "snow", "sunset", "night", "sky"})
        for (const std::string& name : themeSkies(theme)) names.push_back(name);
    return names;
}

// Under the floor the frame's clear stands in for the sky: every direction there must come out as
// the ground colour once rounded to 8 bits, the sun's glow included, whatever the sun's height.
TEST(SkyFloor, BelowTheFloorEverySkyIsItsGroundColourToTheLevel) {
    for (const std::string& name : everySky()) {
        const SkyLook look = skyLook(name);
        const float brightest = std::max({look.sunColor.r, look.sunColor.g, look.sunColor.b});
        for (float sunElevation : {look.sunElevation, 3.f, 25.f, 60.f}) {
            SCOPED_TRACE(name + " sun at " + std::to_string(sunElevation));
            const Vec3 toSun = skyToSun(sunAt(sunElevation) * -1.f);
            const float floor = skyFloor(look, toSun);
            ASSERT_LE(floor, kSkyGroundFrom);
            if (floor <= -1.f) continue;
            for (float h = floor - 0.001f; h > -1.f; h -= 0.05f)
                for (float azimuth = 0.f; azimuth < 6.3f; azimuth += 0.1f) {
                    const float c = std::sqrt(1.f - h * h);
                    const Vec3 dir{c * std::cos(azimuth), h, c * std::sin(azimuth)};
                    EXPECT_LT(sunGlow(look, glm::dot(dir, toSun)) * brightest * 255.f, 0.5f) << h;
                }
        }
    }
}

// A high sun's glow never reaches under the gradient's foot; a low sun's broad glow pulls the
// floor down, and a glow bright enough draws the whole sphere.
TEST(SkyFloor, ALowSunDrawsMoreOfTheSky) {
    const SkyLook meadow = skyLook("meadow");
    EXPECT_FLOAT_EQ(skyFloor(meadow, skyToSun(-sunAt(meadow.sunElevation))), kSkyGroundFrom);
    SkyLook dusk = skyLook("desert_dusk");
    const float low = skyFloor(dusk, skyToSun(-sunAt(dusk.sunElevation)));
    EXPECT_LT(low, kSkyGroundFrom);
    EXPECT_LT(skyFloor(dusk, skyToSun(-sunAt(2.f))), low);
    dusk.sunGlow = 20.f;
    EXPECT_EQ(skyFloor(dusk, skyToSun(-sunAt(10.f))), -1.f);
}

// The disc and glow stay just over the horizon when the scene's sun has set.
TEST(SkyFloor, TheSkysSunNeverSetsBelowTheHorizon) {
    const Vec3 set = skyToSun(-sunAt(-20.f));
    EXPECT_NEAR(glm::length(set), 1.f, 1e-5f);
    EXPECT_GT(set.y, 0.f);
    EXPECT_GT(set.x, 0.9f);
    const Vec3 high = skyToSun(-sunAt(40.f));
    EXPECT_NEAR(high.y, std::sin(glm::radians(40.f)), 1e-5f);
}

}  // namespace
}  // namespace sl
