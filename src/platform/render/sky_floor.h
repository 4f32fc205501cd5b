#pragma once
// How far below the horizon a sky has to be drawn. Under its floor a sky's colour is its ground
// colour to the last bit: the gradient has reached it (the sky's shader mixes the horizon into the
// ground down to kSkyGroundFrom) and the sun's glow adds less than half a level of 255, so the
// frame's clear to that colour gives the same pixels for nothing, and the sky is drawn as a cap
// from the zenith down to the floor. A low sun's broad glow reaches further down, and then so does
// the floor (to the whole sphere).
#include "platform/engine/math.h"
#include "platform/render/sky_looks.h"

namespace sl {

// The sine of the elevation where the sky's gradient reaches the ground colour.
constexpr float kSkyGroundFrom = -0.2f;

// The direction to the sun the sky's shader draws the disc and glow at: the scene's sun, raised to
// just over the horizon when it stands lower.
Vec3 skyToSun(Vec3 sunDirection);

// The glow the sky's shader adds to every colour channel (times the sun's colour), at `cosAngle`
// from the sun.
float sunGlow(const SkyLook& look, float cosAngle);

// The sine of the lowest elevation `look` has to be drawn down to with the sun towards `toSun`
// (see skyToSun()); -1 when the whole sphere has to be drawn.
float skyFloor(const SkyLook& look, Vec3 toSun);

}  // namespace sl
