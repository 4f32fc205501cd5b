#include "platform/render/sky_looks.h"

namespace sl {
namespace {

// Makes an opaque colour of any three channels, not only of equal ones; the table uses it for
// ambient light.
Color grey(float r, float g, float b) {
    return {r, g, b, 1.f};
}

// A theme's sky with its light, fog and land; the rest of SkyLook keeps its defaults.
struct ThemeSky {
    uint32_t zenith, horizon, ground, sun;
    float sunSize, sunGlow, elevation, azimuth;
    uint32_t light;
    float intensity;
    Color ambient;
    uint32_t fog;
    float fogStart, fogEnd;
    Skyline skyline;
    uint32_t farLand, nearLand;
    // The heights are sines of the angle above the horizon: 0.17 rises about 9.8 degrees. snowLine
    // is a share of each ridge's own height, so 0.5 whitens a far ridge of 0.17 from 0.085 up and
    // a near one of 0.085 from 0.0425.
    float farHeight, nearHeight, snowLine, seed;
    // Last and with a default, so that a row without stars can end at its seed.
    bool stars = false;

    SkyLook look() const {
        // These seven values fill SkyLook's first seven members in declaration order, up to
        // sunElevation. What follows is assigned by name, so only those seven depend on the order
        // in the header.
        SkyLook l{
            Color::hex(zenith), Color::hex(horizon), Color::hex(ground), Color::hex(sun), sunSize, sunGlow,
            elevation};
        l.stars = stars;
        l.sunAzimuth = azimuth;
        // The light cast on the scene has a colour of its own, apart from that of the visible
        // disc: meadow's disc is 0xFFF6D8, its light 0xFFF4E0.
        l.sunLight = Color::hex(light);
        l.sunIntensity = intensity;
        l.ambient = ambient;
        l.fog = Color::hex(fog);
        l.fogStart = fogStart;
        l.fogEnd = fogEnd;
        l.skyline = skyline;
        l.farLand = Color::hex(farLand);
        l.nearLand = Color::hex(nearLand);
        l.farHeight = farHeight;
        l.nearHeight = nearHeight;
        l.snowLine = snowLine;
        l.seed = seed;
        return l;
    }
};

struct NamedSky {
    const char* name;
    ThemeSky sky;
};

// clang-format off
const NamedSky kThemeSkies[] = {
    {"meadow", {0x2F7FE0, 0xCFE8F5, 0x9CB98A, 0xFFF6D8, 0.03f, 0.35f, 52, 35, 0xFFF4E0, 1.05f,
                grey(0.50f, 0.56f, 0.66f), 0xC8E0EE, 160, 720,
                Skyline::Hills, 0x94B8A8, 0x5E9A4E, 0.05f, 0.028f, 0.f, 0.7f}},
    {"meadow_morning", {0x4A8FD8, 0xF3DDBE, 0x9AA67E, 0xFFE3B0, 0.035f, 0.5f, 26, 70, 0xFFE2B8, 0.95f,
                        grey(0.48f, 0.50f, 0.58f), 0xE7D9C4, 130, 650,
                        Skyline::Hills, 0xAEB6A2, 0x6F9456, 0.05f, 0.03f, 0.f, 1.9f}},
    {"desert", {0x3C86D6, 0xF2DFC0, 0xD8B98A, 0xFFF3D0, 0.032f, 0.45f, 60, 20, 0xFFF0D2, 1.12f,
                grey(0.60f, 0.55f, 0.50f), 0xEAD7B8, 110, 560,
                Skyline::Hills, 0xDDBD94, 0xC8955E, 0.04f, 0.022f, 0.f, 3.1f}},
    {"desert_dusk", {0x2B3F7A, 0xF6A56A, 0x9A7458, 0xFFC27A, 0.045f, 0.7f, 18, 250, 0xFFB98A, 0.85f,
                     grey(0.45f, 0.38f, 0.42f), 0xD99A78, 90, 520,
                     Skyline::Hills, 0xA06E62, 0x6E4A48, 0.042f, 0.024f, 0.f, 4.4f}},
    {"snow", {0x6E9CC8, 0xE4EEF5, 0xE8EEF2, 0xFFFFFF, 0.028f, 0.3f, 34, 150, 0xF4F8FF, 1.f,
              grey(0.62f, 0.68f, 0.78f), 0xDCE6EE, 70, 460,
              Skyline::Peaks, 0xA9BCD0, 0x7F93A8, 0.17f, 0.085f, 0.5f, 0.3f}},
    {"snow_bright", {0x2F78D0, 0xD5EAFA, 0xF2F6F8, 0xFFFBEA, 0.03f, 0.4f, 45, 200, 0xFFF9EC, 1.08f,
                     grey(0.60f, 0.66f, 0.76f), 0xD2E4F2, 120, 600,
                     Skyline::Peaks, 0x9DB6D2, 0x6D86A2, 0.18f, 0.09f, 0.45f, 2.6f}},
    {"sunset_hills", {0x34408F, 0xFF9A5A, 0x5B4A52, 0xFFD08A, 0.05f, 0.6f, 16, 260, 0xFFB070, 0.9f,
                      grey(0.42f, 0.36f, 0.48f), 0xE8906A, 110, 600,
                      Skyline::Hills, 0x8A4E6E, 0x4B2C4C, 0.05f, 0.026f, 0.f, 5.2f}},
    {"sunset_late", {0x1F2457, 0xE0708A, 0x3A2A40, 0xFFB4A0, 0.04f, 0.55f, 12, 280, 0xFF9A80, 0.7f,
                     grey(0.36f, 0.30f, 0.46f), 0xB86A86, 90, 520,
                     Skyline::Hills, 0x6A3A66, 0x34203E, 0.048f, 0.026f, 0.f, 0.2f}},
    {"night_city", {0x050A1E, 0x1C2D5A, 0x0A0F1C, 0xE8F0FF, 0.025f, 0.25f, 40, 120, 0xA8BCFF, 0.62f,
                    grey(0.34f, 0.38f, 0.55f), 0x18254A, 80, 520,
                    Skyline::City, 0x111A33, 0x0B1022, 0.05f, 0.03f, 0.f, 1.3f, true}},
    {"night_city_moon", {0x0B1433, 0x2B3F78, 0x0E1426, 0xF2F6FF, 0.04f, 0.4f, 30, 200, 0xC0CEFF, 0.7f,
                         grey(0.36f, 0.40f, 0.58f), 0x22335F, 90, 560,
                         Skyline::City, 0x17213F, 0x0D1328, 0.055f, 0.032f, 0.f, 3.7f, true}},
    {"sky", {0x1F6FE8, 0xD8EEFF, 0x8FB2DC, 0xFFFBE6, 0.03f, 0.4f, 50, 40, 0xFFF6E4, 1.08f,
             grey(0.55f, 0.62f, 0.75f), 0xD8EBFA, 180, 900,
             Skyline::Hills, 0xEEF5FF, 0xFFFFFF, 0.03f, 0.016f, 0.f, 2.2f}},
    {"sky_evening", {0x2A3E8C, 0xFFC08A, 0xB48A9E, 0xFFD8A0, 0.045f, 0.6f, 18, 250, 0xFFC89A, 0.9f,
                     grey(0.45f, 0.42f, 0.55f), 0xF0B890, 150, 800,
                     Skyline::Hills, 0xF8D2C0, 0xFFE4D2, 0.03f, 0.016f, 0.f, 4.0f}},
};
// clang-format on

}  // namespace

SkyLook skyLook(const std::string& name) {
    if (name == "sunset")
        return {Color::hex(0x3C5DA8),
                Color::hex(0xFF9A5A),
                Color::hex(0x5B4A52),
                Color::hex(0xFFD08A),
                0.05f,
                0.6f,
                8};
    if (name == "dusk")
        return {Color::hex(0x1F2457),
                Color::hex(0xB06AB3),
                Color::hex(0x2E2A40),
                Color::hex(0xFFC6E0),
                0.035f,
                0.45f,
                3};
    if (name == "night") {
        SkyLook l{Color::hex(0x050A1E),
                  Color::hex(0x1C2D5A),
                  Color::hex(0x0A0F1C),
                  Color::hex(0xE8F0FF),
                  0.025f,
                  0.2f,
                  35};
        l.stars = true;
        return l;
    }
    if (name == "clear")
        return {Color::hex(0x1E7BFF),
                Color::hex(0xBDE6FF),
                Color::hex(0x6F8F6A),
                Color::hex(0xFFFDE8),
                0.03f,
                0.35f,
                55};
    for (const NamedSky& s : kThemeSkies)
        if (name == s.name) return s.sky.look();
    return {Color::hex(0x3A8DFF),
            Color::hex(0xCDEBFF),
            Color::hex(0x7DA36B),
            Color::hex(0xFFF6D8),
            0.03f,
            0.35f,
            40};
}

// A theme's name is not always a sky's name: as a theme "sunset" leads to "sunset_hills", which
// has land, while skyLook("sunset") gives the plain gradient. With three entries, a draw from all
// but the last picks index 0 or 1.
std::vector<std::string> themeSkies(const std::string& theme) {
    if (theme == "desert") return {"desert", "desert_dusk", "desert"};
    if (theme == "snow") return {"snow", "snow_bright", "snow"};
    if (theme == "sunset") return {"sunset_hills", "sunset_late", "sunset_hills"};
    if (theme == "night") return {"night_city", "night_city_moon", "night_city"};
    if (theme == "sky") return {"sky", "sky_evening", "sky"};
    return {"meadow", "meadow_morning", "meadow"};
}

}  // namespace sl
