#pragma once
// Gradient skies by RenderSettings::skybox name: "day", "sunset", "dusk", "night" (and "clear",
// a cloudless bright blue). Unknown names fall back to "day".
#include <string>

#include "platform/engine/math.h"

namespace sl {

struct SkyLook {
    Color zenith, horizon, ground;
    Color sunColor;
    float sunSize = 0.03f;    // angular radius of the disc, radians
    float sunGlow = 0.3f;     // strength of the halo around it
    float sunElevation = 40;  // degrees, when the scene has no directional light
};

SkyLook skyLook(const std::string& name);

}  // namespace sl
