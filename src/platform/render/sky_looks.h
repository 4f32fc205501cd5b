#pragma once
// Gradient skies by RenderSettings::skybox name: "day", "sunset", "dusk", "night" (and "clear",
// a cloudless bright blue). Unknown names fall back to "day".
//
// The levels' themes have skies of their own that bring their light and land with them: meadow
// ("meadow", "meadow_morning"), desert ("desert", "desert_dusk"), snow ("snow", "snow_bright"),
// sunset ("sunset_hills", "sunset_late"), night ("night_city", "night_city_moon") and the open sky
// ("sky", "sky_evening"). Their land on the horizon (hills, peaks, a city) is part of the sky: drawn
// only where nothing else is, for no geometry at all.
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

// What stands on the horizon, painted into the sky.
enum class Skyline { None, Hills, Peaks, City };

struct SkyLook {
    Color zenith, horizon, ground;
    Color sunColor;
    float sunSize = 0.03f;    // angular radius of the disc, radians
    float sunGlow = 0.3f;     // strength of the halo around it
    float sunElevation = 40;  // degrees, when the scene has no directional light
    bool stars = false;

    // The light that goes with the sky (see SkyLighting): the sun's direction, colour and strength,
    // the ambient light, and the fog that melts the distance into the horizon.
    float sunAzimuth = 30.f;  // degrees about the vertical
    Color sunLight{1.f, 0.96f, 0.9f, 1.f};
    float sunIntensity = 1.f;
    Color ambient{0.45f, 0.5f, 0.6f, 1.f};
    Color fog{0.75f, 0.85f, 1.f, 1.f};
    float fogStart = 150.f, fogEnd = 700.f;

    // The land: two ridges, the far one paler. Heights are how far they rise above the horizon, as
    // the sine of the angle (0.05 is about 3 degrees).
    Skyline skyline = Skyline::None;
    Color farLand{}, nearLand{};
    float farHeight = 0.f, nearHeight = 0.f;
    float snowLine = 0.f;  // Peaks: the share of a peak's height above which it is white (0: none)
    float seed = 0.f;      // turns the ridges so each sky has its own
};

SkyLook skyLook(const std::string& name);

// The sky choices of a level theme ("meadow", "desert", "snow", "sunset", "night", "sky"), for a
// controller that draws one at random from all but the last: the theme's skies, then the first of
// them again as the entry that is never drawn. An unknown theme gets the meadow's.
std::vector<std::string> themeSkies(const std::string& theme);

}  // namespace sl
