#include "platform/render/sky_land.h"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

constexpr float kPi = 3.14159265f;
// The land reaches this far under the horizon, taking on the sky's depth below from kBase down.
constexpr float kBottom = -0.09f, kBase = -0.03f;
constexpr float kNear = 0.97f;  // the near ridge's share of the ring's radius
constexpr int kSectors = 24;    // of 15 degrees
constexpr int kColumns = 10;    // a sector's ridge columns, 1.5 degrees each

float hash(float x) {
    float s = std::sin(x * 12.9898f) * 43758.5453f;
    return s - std::floor(s);
}

Vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// A ridge round the horizon, 0..1, of whole-number waves so that it closes on itself: rolling hills,
// or (folded) sharp peaks.
float ridgeShape(float a, float seed, bool peaks) {
    const float w[4] = {std::sin(a * 3.f + seed), std::sin(a * 7.f + seed * 2.3f),
                        std::sin(a * 17.f + seed * 4.1f), std::sin(a * 41.f + seed * 5.3f)};
    if (!peaks) return 0.5f + 0.25f * w[0] + 0.15f * w[1] + 0.07f * w[2] + 0.03f * w[3];
    float sharp = 0.5f * (1.f - std::abs(w[0])) + 0.28f * (1.f - std::abs(w[1])) +
                  0.14f * (1.f - std::abs(w[2])) + 0.08f * (1.f - std::abs(w[3]));
    return sharp * sharp;
}

// City towers: a far row of many (38 a radian) and a near row of fewer, taller ones with gaps.
constexpr float kFarTowers = 38.f, kNearTowers = 22.f;
float farTowerHeight(const SkyLook& l, float column) {
    return l.farHeight * (0.3f + 0.7f * hash(column) * hash(column + 7.1f));
}
float nearTowerHeight(const SkyLook& l, float column) {
    const float tall = hash(column + 3.3f);
    return hash(column + 9.7f) < 0.25f ? 0.f : l.nearHeight * (0.2f + 0.8f * tall * tall);
}

class Builder {
public:
    Builder(const SkyLook& look, LandMesh& out)
        : look_(look),
          out_(out),
          horizon_(rgb(look.horizon)),
          far_(rgb(look.farLand)),
          near_(rgb(look.nearLand)),
          depth_(glm::mix(rgb(look.horizon), rgb(look.ground), -kBottom * 5.f)) {}

    // The far ridge is paler, and hazier down towards the horizon; the near one lightens a little.
    Vec3 farColour(float h) const {
        return glm::mix(far_, horizon_,
                        0.15f + 0.35f * (1.f - std::clamp(h / std::max(look_.farHeight, 0.001f), 0.f, 1.f)));
    }
    Vec3 nearColour(float h) const {
        return glm::mix(near_, far_,
                        0.3f * (1.f - std::clamp(h / std::max(look_.nearHeight, 0.001f), 0.f, 1.f)));
    }

    // Both ridges of the sector from azimuth a0 to a1.
    void ridges(float a0, float a1) {
        const bool peaks = look_.skyline == Skyline::Peaks;
        const bool snow = peaks && look_.snowLine > 0.f;
        const int rows = snow ? 5 : 3;
        for (int ridge = 0; ridge < 2; ++ridge) {
            const bool nearRidge = ridge == 1;
            const float share = nearRidge ? kNear : 1.f;
            const float height = nearRidge ? look_.nearHeight : look_.farHeight;
            const float snowAt = height * look_.snowLine;
            const uint32_t first = static_cast<uint32_t>(out_.vertices.size());
            auto colour = [&](float h) { return nearRidge ? nearColour(h) : farColour(h); };
            for (int i = 0; i <= kColumns; ++i) {
                const float a = a0 + (a1 - a0) * static_cast<float>(i) / kColumns;
                const float top = std::max(nearRidge ? sl::nearRidge(look_, a) : farRidge(look_, a), kBase);
                vertex(a, kBottom, share, depth_);
                vertex(a, kBase, share, colour(kBase));
                if (snow) {
                    const float line = std::clamp(snowAt, kBase, top);
                    const Vec3 white = nearRidge ? glm::mix(colour(line), Vec3(0.93f, 0.96f, 1.f), 0.85f)
                                                 : glm::mix(Vec3(0.93f, 0.96f, 1.f), horizon_, 0.25f);
                    vertex(a, line, share, colour(line));
                    vertex(a, line, share, white);
                    vertex(a, top, share, white);
                } else {
                    vertex(a, top, share, colour(top));
                }
            }
            for (int i = 0; i < kColumns; ++i)
                for (int r = 0; r + 1 < rows; ++r) {
                    if (snow && r == 2) continue;  // the snow line: a hard edge, no band
                    const uint32_t v = first + static_cast<uint32_t>(i * rows + r);
                    quad(v, v + static_cast<uint32_t>(rows), v + static_cast<uint32_t>(rows) + 1, v + 1);
                }
        }
    }

    void city(float a0, float a1) {
        towers(a0, a1, kFarTowers, look_.seed, 1.f, false);
        towers(a0, a1, kNearTowers, look_.seed * 3.f, kNear, true);
    }

    void build() {
        for (int k = 0; k < kSectors; ++k) {
            const float a0 = -kPi + 2.f * kPi * static_cast<float>(k) / kSectors;
            const float a1 = -kPi + 2.f * kPi * static_cast<float>(k + 1) / kSectors;
            LandSector sector;
            sector.firstIndex = static_cast<uint32_t>(out_.indices.size());
            const size_t firstVertex = out_.vertices.size();
            if (look_.skyline == Skyline::City)
                city(a0, a1);
            else
                ridges(a0, a1);
            sector.indexCount = static_cast<uint32_t>(out_.indices.size()) - sector.firstIndex;
            sector.lo = Vec3(1e9f);
            sector.hi = Vec3(-1e9f);
            for (size_t v = firstVertex; v < out_.vertices.size(); ++v) {
                sector.lo = glm::min(sector.lo, out_.vertices[v].position);
                sector.hi = glm::max(sector.hi, out_.vertices[v].position);
            }
            // The arc bulges out between its ends: the box takes in the middle of it too.
            const float mid = 0.5f * (a0 + a1);
            sector.lo = glm::min(sector.lo, Vec3(std::cos(mid), kBottom, std::sin(mid)));
            sector.hi = glm::max(sector.hi, Vec3(std::cos(mid), kBottom, std::sin(mid)));
            out_.sectors.push_back(sector);
        }
    }

private:
    // The towers of a row that stand in the sector from a0 to a1 (a tower on its edge is cut there),
    // each a flat quad (with the fade under the horizon) between the directions of its sides.
    void towers(float from, float to, float perRadian, float shift, float share, bool nearRow) {
        const int lo = static_cast<int>(std::floor(from * perRadian + shift)),
                  hi = static_cast<int>(std::ceil(to * perRadian + shift));
        for (int k = lo; k < hi; ++k) {
            const float column = static_cast<float>(k);
            const float a0 = std::max((column - shift) / perRadian, from),
                        a1 = std::min((column + 1.f - shift) / perRadian, to);
            if (a1 <= a0) continue;
            const float top = nearRow ? nearTowerHeight(look_, column) : farTowerHeight(look_, column);
            const Vec3 base = nearRow ? nearColour(kBase) : farColour(kBase);
            const Vec3 crown = nearRow ? nearColour(top) : farColour(top);
            block(a0, a1, kBottom, kBase, share, depth_, base);
            if (top > kBase) block(a0, a1, kBase, top, share, base, crown);
            if (nearRow) windows(column, a0, a1, top, share);
        }
    }

    // Lit windows in a grid on a near tower, a hair in front of it.
    void windows(float column, float a0, float a1, float top, float share) {
        const Vec3 lit{1.f, 0.84f, 0.5f};
        const float across = (a1 - a0) / 3.f, up = 1.f / 200.f;
        for (int x = 0; x < 3; ++x)
            for (float h = 0.004f; h + up * 0.8f < top - 0.003f; h += up) {
                if (hash(column * 13.7f + static_cast<float>(x) * 3.1f + h * 2017.f) < 0.62f) continue;
                const float w0 = a0 + across * (static_cast<float>(x) + 0.2f),
                            w1 = a0 + across * (static_cast<float>(x) + 0.8f);
                block(w0, w1, h + up * 0.3f, h + up * 0.8f, share * 0.999f, lit, lit);
            }
    }

    void block(float a0, float a1, float h0, float h1, float share, Vec3 bottom, Vec3 top) {
        const uint32_t v = static_cast<uint32_t>(out_.vertices.size());
        vertex(a0, h0, share, bottom);
        vertex(a1, h0, share, bottom);
        vertex(a1, h1, share, top);
        vertex(a0, h1, share, top);
        quad(v, v + 1, v + 2, v + 3);
    }

    void vertex(float a, float h, float share, Vec3 colour) {
        const float flat = std::sqrt(std::max(0.f, 1.f - h * h));
        LandVertex v;
        v.position = Vec3(std::cos(a) * flat, h, std::sin(a) * flat) * share;
        v.color[0] = static_cast<uint8_t>(std::clamp(colour.r, 0.f, 1.f) * 255.f + 0.5f);
        v.color[1] = static_cast<uint8_t>(std::clamp(colour.g, 0.f, 1.f) * 255.f + 0.5f);
        v.color[2] = static_cast<uint8_t>(std::clamp(colour.b, 0.f, 1.f) * 255.f + 0.5f);
        out_.vertices.push_back(v);
    }

    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        out_.indices.insert(out_.indices.end(), {a, b, c, a, c, d});
    }

    const SkyLook& look_;
    LandMesh& out_;
    Vec3 horizon_, far_, near_, depth_;
};

}  // namespace

float farRidge(const SkyLook& look, float a) {
    if (look.skyline == Skyline::City) return farTowerHeight(look, std::floor(a * kFarTowers + look.seed));
    return look.farHeight * ridgeShape(a, look.seed, look.skyline == Skyline::Peaks);
}

float nearRidge(const SkyLook& look, float a) {
    if (look.skyline == Skyline::City)
        return nearTowerHeight(look, std::floor(a * kNearTowers + look.seed * 3.f));
    return look.nearHeight * ridgeShape(a + 1.7f, look.seed + 2.9f, look.skyline == Skyline::Peaks);
}

bool buildLandMesh(const SkyLook& look, LandMesh& out) {
    out = LandMesh{};
    if (look.skyline == Skyline::None) return false;
    Builder(look, out).build();
    return true;
}

}  // namespace sl
