#include "platform/render/sky_floor.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// Under this much glow (in levels of 255, on the sun's brightest channel) a pixel of the ground
// colour rounds to that colour still; the rest of half a level is room for the shader's rounding.
constexpr float kUnseenGlow = 0.45f / 255.f;
// Floors lower than this draw the whole sphere: the cap would cover nearly all of it anyway.
constexpr float kLowestCap = -0.9f;

}  // namespace

Vec3 skyToSun(Vec3 sunDirection) {
    Vec3 toSun = -sunDirection;
    if (toSun.y < 0.05f) toSun = glm::normalize(Vec3(toSun.x, 0.05f, toSun.z));
    return toSun;
}

float sunGlow(const SkyLook& look, float cosAngle) {
    // As the sky's fragment shader works it out (scene_shaders.cpp): a tight halo and a broad one.
    const float c = std::max(cosAngle, 0.f);
    const float c2 = c * c, c4 = c2 * c2, c8 = c4 * c4, c16 = c8 * c8, c32 = c16 * c16;
    return (c32 * c16) * look.sunGlow + (c4 * c2) * look.sunGlow * 0.25f;
}

float skyFloor(const SkyLook& look, Vec3 toSun) {
    const float brightest = std::max({look.sunColor.r, look.sunColor.g, look.sunColor.b});
    const float unseen = brightest > 0.f ? kUnseenGlow / brightest : 1.f;
    float floorElevation = std::asin(kSkyGroundFrom);
    if (sunGlow(look, 1.f) >= unseen) {
        // The glow falls off with the angle from the sun: find where it drops under what shows, by
        // halving the interval of cosines.
        float lo = 0.f, hi = 1.f;
        for (int i = 0; i < 32; ++i) {
            const float mid = 0.5f * (lo + hi);
            (sunGlow(look, mid) < unseen ? lo : hi) = mid;
        }
        // No direction further below the sun than that angle gets a glow that shows.
        const float sunElevation = std::asin(std::clamp(toSun.y, -1.f, 1.f));
        floorElevation = std::min(floorElevation, sunElevation - std::acos(lo));
    }
    const float floor = std::sin(std::max(floorElevation, -1.5707964f));
    return floor < kLowestCap ? -1.f : floor;
}

}  // namespace sl
