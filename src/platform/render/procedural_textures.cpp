#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace sl {
namespace {

struct Rgb {
    float r, g, b;
};

// Smooth value noise that tiles with period `period` cells.
float hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow by definition, so negative cell numbers hash as well
    // as positive ones.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}
float noise(float x, float y, int period) {
    // Floor, because a plain cast rounds towards zero: -0.3 must land in cell -1 with fraction
    // 0.7, and the water pattern does pass negative u.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The periods are powers of two: a mask wraps as the modulo would, at a fraction of its cost.
    const bool pow2 = (period & (period - 1)) == 0;
    // Both forms bring negative cells into range: with period 8, -1 & 7 gives 7; with period 6, -1
    // % 6 is -1 and adding 6 gives 5.
    auto wrap = [&](int i) { return pow2 ? i & (period - 1) : ((i % period) + period) % period; };
    const int xa = wrap(x0), xb = wrap(x0 + 1), ya = wrap(y0), yb = wrap(y0 + 1);
    const float h00 = hash(xa, ya), h10 = hash(xb, ya), h01 = hash(xa, yb), h11 = hash(xb, yb);
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = h00 + (h10 - h00) * sx;
    float b = h01 + (h11 - h01) * sx;
    return a + (b - a) * sy;
}
float fractal(float u, float v, int base) {
    float sum = 0, amp = 0.5f;
    // Doubling p raises frequency and wrap period together, so u from 0 to 1 spans exactly p cells
    // in each octave and the sum still tiles. The weights 0.5, 0.25, 0.125 and 0.0625 add up to
    // the divisor 0.9375.
    for (int o = 0, p = base; o < 4; ++o, p *= 2, amp *= 0.5f) sum += amp * noise(u * p, v * p, p);
    return sum / 0.9375f;
}

using Painter = std::function<Rgb(float u, float v)>;

const std::vector<std::pair<std::string, Painter>>& painters() {
    static const std::vector<std::pair<std::string, Painter>> list = {
        {"checker",
         [](float u, float v) {
             bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
             return odd ? Rgb{0.18f, 0.18f, 0.2f} : Rgb{1.f, 1.f, 1.f};
         }},
        {"stripes",
         [](float u, float v) {
             // Kerb stripes across the texture, with a soft edge.
             float s = std::fmod(u * 4.f, 1.f);
             float t = std::clamp((std::fabs(s - 0.5f) - 0.25f) * 40.f + 0.5f, 0.f, 1.f);
             Rgb red{0.93f, 0.2f, 0.17f}, white{1.f, 1.f, 1.f};
             (void)v;
             return Rgb{red.r + (white.r - red.r) * t, red.g + (white.g - red.g) * t,
                        red.b + (white.b - red.b) * t};
         }},
        {"grass",
         [](float u, float v) {
             float n = fractal(u, v, 8), blades = noise(u * 64, v * 64, 64);
             float k = 0.75f + 0.25f * n + 0.1f * (blades - 0.5f);
             return Rgb{0.55f * k, 0.95f * k, 0.45f * k};
         }},
        {"water",
         [](float u, float v) {
             float n = fractal(u + 0.3f * std::sin(v * 6.2831f), v, 4);
             float ripple = 0.5f + 0.5f * std::sin((u + n) * 6.2831f * 6.f);
             float k = 0.8f + 0.2f * ripple;
             return Rgb{0.55f * k, 0.82f * k, 1.f * k};
         }},
        {"sand",
         [](float u, float v) {
             // Wind ripples over a fine grain, near white: the material's colour gives the sand.
             float n = fractal(u, v, 8), grain = hash(static_cast<int>(u * 256), static_cast<int>(v * 256));
             float ripple = 0.5f + 0.5f * std::sin((v * 10.f + n * 2.5f) * 6.2831f);
             float k = 0.84f + 0.08f * n + 0.05f * ripple + 0.04f * grain;
             return Rgb{k, k * 0.98f, k * 0.94f};
         }},
        {"snow",
         [](float u, float v) {
             float n = fractal(u, v, 8), sparkle = hash(static_cast<int>(u * 256), static_cast<int>(v * 256));
             float k = 0.9f + 0.07f * n + (sparkle > 0.985f ? 0.08f : 0.f);
             return Rgb{k * 0.97f, k * 0.985f, k};
         }},
        {"asphalt",
         [](float u, float v) {
             float n = fractal(u, v, 16), grit = hash(static_cast<int>(u * 256), static_cast<int>(v * 256));
             float k = 0.78f + 0.14f * n + 0.08f * grit;
             return Rgb{k, k, k * 1.02f};
         }},
        {"road",
         [](float u, float v) {
             // Across a road (u, edge to edge) and along one stretch of its centre line (v): dark
             // asphalt with worn white paint, an edge line inside either edge and a dash of the
             // centre line.
             auto band = [](float x, float lo, float hi) {
                 constexpr float kSoft = 1.f / 512.f;
                 return std::clamp((x - lo) / kSoft + 0.5f, 0.f, 1.f) *
                        std::clamp((hi - x) / kSoft + 0.5f, 0.f, 1.f);
             };
             float n = fractal(u, v, 16), grit = hash(static_cast<int>(u * 256), static_cast<int>(v * 256));
             float asphalt = kRoadAsphalt * (0.84f + 0.12f * n + 0.1f * grit);
             float paint = std::max({band(u, 0.075f, 0.093f), band(u, 0.907f, 0.925f),
                                     band(u, 0.49f, 0.51f) * band(v, 0.05f, 0.45f)});
             paint *= 0.8f + 0.2f * fractal(u * 2.f, v, 32);
             float k = asphalt + (1.f - asphalt) * paint;
             return Rgb{k, k, k * 1.01f};
         }},
        {"glow",
         [](float u, float v) {
             // A soft round light fading to nothing at its rim, mapped once.
             float d = std::min(std::hypot(u - 0.5f, v - 0.5f) / 0.48f, 1.f);
             float k = (1.f - d * d) * (1.f - d * d);
             return Rgb{k, k, k};
         }},
        {"spotlight",
         [](float u, float v) {
             // A pool of light, mapped once over a floor or a backdrop (it does not tile): full in
             // the middle, falling off softly to a flat kSpotlightEdge well inside the border.
             float d = std::min(std::hypot(u - 0.5f, v - 0.5f) / 0.45f, 1.f);
             float k = kSpotlightEdge + (1.f - kSpotlightEdge) * (1.f - d * d * (3.f - 2.f * d));
             return Rgb{k, k, k};
         }},
    };
    return list;
}

// Textures painted ahead of need, until generateTexture takes them.
struct MadeAhead {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, TextureImage> images;
};

MadeAhead& madeAhead() {
    static MadeAhead kept;
    return kept;
}

bool paint(const std::string& name, int size, TextureImage& out) {
    auto it = std::find_if(painters().begin(), painters().end(), [&](auto& p) { return p.first == name; });
    if (it == painters().end() || size <= 0) return false;
    out.width = out.height = size;
    out.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb c = it->second((x + 0.5f) / size, (y + 0.5f) / size);
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Clamp before the cast: snow can reach 1.05, and converting a float beyond the byte's
            // range is undefined.
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f);
            p[3] = 255;
        }
    return true;
}

}  // namespace

const std::vector<std::string>& textureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& p : painters()) n.push_back(p.first);
        return n;
    }();
    return names;
}

bool textureTiles(const std::string& name) {
    return name != "spotlight" && name != "glow";
}

bool generateTexture(const std::string& name, int size, TextureImage& out) {
    {
        MadeAhead& kept = madeAhead();
        // Held only for the lookup, so a miss paints below without blocking the thread that is
        // storing images.
        std::lock_guard lock(kept.mutex);
        if (auto it = kept.images.find({name, size}); it != kept.images.end()) {
            out = std::move(it->second);
            // The image has been moved out, so a leftover entry would hand an empty one to the
            // next caller.
            kept.images.erase(it);
            return true;
        }
    }
    return paint(name, size, out);
}

void makeTexturesAhead(int size) {
    for (const std::string& name : textureNames()) {
        TextureImage img;
        if (!paint(name, size, img)) continue;
        // Locked after painting, for the insertion alone; emplace leaves an entry already kept
        // under this key as it is.
        std::lock_guard lock(madeAhead().mutex);
        madeAhead().images.emplace(std::make_pair(name, size), std::move(img));
    }
}

void forgetTexturesMadeAhead() {
    std::lock_guard lock(madeAhead().mutex);
    madeAhead().images.clear();
}

std::vector<TextureImage> mipLevels(const TextureImage& base) {
    std::vector<TextureImage> levels;
    const TextureImage* above = &base;
    // A 256x256 base gives eight levels, 128 down to 1; a 1x1 base gives none.
    while (above->width > 1 || above->height > 1) {
        TextureImage next;
        next.width = std::max(1, above->width / 2);
        next.height = std::max(1, above->height / 2);
        next.rgba.resize(static_cast<size_t>(next.width) * next.height * 4);
        auto texel = [&](int x, int y, int c) {
            // Once a side is down to 1, 2 * x + 1 would read past it; clamping counts the single
            // row or column twice instead.
            x = std::min(x, above->width - 1);
            y = std::min(y, above->height - 1);
            return static_cast<int>(above->rgba[(static_cast<size_t>(y) * above->width + x) * 4 + c]);
        };
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = texel(2 * x, 2 * y, c) + texel(2 * x + 1, 2 * y, c) +
                              texel(2 * x, 2 * y + 1, c) + texel(2 * x + 1, 2 * y + 1, c);
                    // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest sum, 1020,
                    // still gives 255.
                    next.rgba[(static_cast<size_t>(y) * next.width + x) * 4 + c] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
        levels.push_back(std::move(next));
        // Taken again after each push_back, which may move the levels already stored and leave the
        // old pointer dangling.
        above = &levels.back();
    }
    return levels;
}

}  // namespace sl
