#include "platform/render/moving_shadows.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/depth_texture.h"
#include "platform/render/gl/gl_state.h"

namespace sl {
namespace {

// A light clip coordinate to the map's window coordinate: the inner viewport starts a texel in.
float windowOf(float ndc, int size) {
    // For a size of 1024, -1 maps to 1, 0 to 512 and 1 to 1023, which leaves the outermost texel
    // on each side free.
    return 1.f + (ndc * 0.5f + 0.5f) * static_cast<float>(size - 2);
}

// Any of the eight corners can be the extreme one under a turned light, so all are projected: i =
// 5 takes high x, low y, high z. The bounds only widen, so callers start them inverted.
void growBy(const DrawItem& item, const Mat4& lightVP, Vec2& lo, Vec2& hi) {
    Vec3 blo, bhi;
    worldBounds(*item.mesh, item.model, blo, bhi);
    for (int i = 0; i < 8; ++i) {
        Vec4 c = lightVP * Vec4(i & 1 ? bhi.x : blo.x, i & 2 ? bhi.y : blo.y, i & 4 ? bhi.z : blo.z, 1.f);
        Vec2 p(c.x / c.w, c.y / c.w);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

TexelRect rectOf(Vec2 lo, Vec2 hi, int size) {
    TexelRect r;
    // Bounds still inverted mean no item was added, and the default rectangle is empty.
    if (lo.x > hi.x) return r;
    // A span of 100.3 to 104.6 becomes 99 to 106, the end exclusive. Clamping both ends gives a
    // box far off the map no width, which empty() reports.
    r.x0 = std::clamp(static_cast<int>(std::floor(windowOf(lo.x, size))) - 1, 0, size);
    r.y0 = std::clamp(static_cast<int>(std::floor(windowOf(lo.y, size))) - 1, 0, size);
    r.x1 = std::clamp(static_cast<int>(std::ceil(windowOf(hi.x, size))) + 1, 0, size);
    r.y1 = std::clamp(static_cast<int>(std::ceil(windowOf(hi.y, size))) + 1, 0, size);
    return r;
}

struct WindowVertex {
    float x, y, z;
};

void drawTriangle(WindowVertex a, WindowVertex b, WindowVertex c, int lo, int hi, DepthTile& tile) {
    // Edge functions: the doubled area of the triangle a sample makes with each edge.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9f) return;
    // Swapping two corners gives both windings a positive area, so one inside test serves and no
    // facing is culled.
    if (area < 0.f) {
        std::swap(b, c);
        area = -area;
    }
    // Samples sit at x + 0.5, so a span of 3.2 to 6.7 takes columns 3 to 6. The tile's limits keep
    // the row index within its buffer.
    const int x0 = std::max({lo, tile.x0, static_cast<int>(std::ceil(std::min({a.x, b.x, c.x}) - 0.5f))});
    const int x1 = std::min(
        {hi, tile.x0 + tile.side - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}) - 0.5f))});
    const int y0 = std::max({lo, tile.y0, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f))});
    const int y1 = std::min(
        {hi, tile.y0 + tile.side - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}) - 0.5f))});
    const float inv = 1.f / area;
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        uint16_t* row = tile.depth.data() + static_cast<size_t>(y - tile.y0) * static_cast<size_t>(tile.side);
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float wa = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
            const float wb = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
            const float wc = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
            // A sample exactly on a shared edge counts for both triangles; that does no harm,
            // because only the nearest depth is kept.
            if (wa < 0.f || wb < 0.f || wc < 0.f) continue;
            const float z = (wa * a.z + wb * b.z + wc * c.z) * inv;
            // Testing each sample instead of the whole triangle keeps the part of it that lies
            // between the planes.
            if (z < 0.f || z > 1.f) continue;
            const auto d = static_cast<uint16_t>(z * 65535.f + 0.5f);
            uint16_t& cell = row[x - tile.x0];
            cell = std::min(cell, d);
        }
    }
}

}  // namespace

TexelRect texelsOf(const std::vector<DrawItem>& items, const Mat4& lightVP, int size) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (const DrawItem& item : items) growBy(item, lightVP, lo, hi);
    return rectOf(lo, hi, size);
}

TexelRect texelsOf(const DrawItem& item, const Mat4& lightVP, int size) {
    Vec2 lo(1e30f), hi(-1e30f);
    growBy(item, lightVP, lo, hi);
    return rectOf(lo, hi, size);
}

void rasterizeDepth(const std::vector<DrawItem>& casters, const Mat4& lightVP, int mapSize, DepthTile& tile) {
    tile.depth.assign(static_cast<size_t>(tile.side) * static_cast<size_t>(tile.side), 0xFFFF);
    // Fragments only ever land inside the inner viewport; its outer ring keeps the cleared depth.
    const int lo = 1, hi = mapSize - 2;
    for (const DrawItem& item : casters) {
        const Mesh& mesh = *item.mesh;
        const Mat4 m = lightVP * item.model;
        auto vertex = [&](uint32_t index) {
            Vec4 c = m * Vec4(mesh.positions[index], 1.f);
            return WindowVertex{windowOf(c.x / c.w, mapSize), windowOf(c.y / c.w, mapSize),
                                (c.z / c.w) * 0.5f + 0.5f};
        };
        // The range is cut to the mesh's indices, and i + 2 < end drops an incomplete last
        // triangle: from 0 to 8, triangles start at 0 and 3.
        const uint32_t end =
            std::min<uint32_t>(item.firstIndex + item.indexCount, static_cast<uint32_t>(mesh.indices.size()));
        for (uint32_t i = item.firstIndex; i + 2 < end; i += 3)
            drawTriangle(vertex(mesh.indices[i]), vertex(mesh.indices[i + 1]), vertex(mesh.indices[i + 2]),
                         lo, hi, tile);
    }
}

MovingShadows::~MovingShadows() {
    release();
}

void MovingShadows::drawNothing() {
    tile_.depth.reserve(static_cast<size_t>(kMaxSide) * static_cast<size_t>(kMaxSide));
    tile_.side = 16;
    tile_.depth.assign(static_cast<size_t>(tile_.side) * static_cast<size_t>(tile_.side), 0xFFFF);
    upload();
    // A scale of 0 sends every coordinate to the tile's centre, whose depth is the farthest there
    // is.
    uv_ = Vec4(0.f, 0.f, 0.5f, 0.5f);
    area_ = {};
}

void MovingShadows::upload() {
    if (ringSide_ != tile_.side) {
        release();
        for (unsigned& t : ring_) t = gl::newShadowDepthTexture(tile_.side, tile_.side, 2);
        ringSide_ = tile_.side;
    }
    current_ = (current_ + 1) % kRing;
    gl::glState().bindTexture(2, ring_[current_]);
    // Rows of 32 bytes or more: any unpack alignment takes them as they are.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tile_.side, tile_.side, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                    tile_.depth.data());
}

void MovingShadows::release() {
    for (unsigned& t : ring_) {
        if (ringSide_) gl::glState().deleteTexture(t);
        t = 0;
    }
    ringSide_ = 0;
}

bool MovingShadows::draw(const std::vector<DrawItem>& casters, const Mat4& lightVP, int mapSize) {
    const TexelRect r = texelsOf(casters, lightVP, mapSize);
    // Both false returns come before any member changes, so the last tile's texture and transform
    // stay as they were.
    if (r.empty()) return false;
    // A texel of nothing all round: lookups clamped to the tile's edge read as lit.
    const int need = std::max(r.x1 - r.x0, r.y1 - r.y0) + 2;
    // Doubling keeps the side steady while the casters' extent wavers, which spares remaking the
    // ring: 42 texels needed gives 64.
    int side = 16;
    while (side < need) side *= 2;
    if (side > kMaxSide) return false;
    tile_.x0 = r.x0 - 1;
    tile_.y0 = r.y0 - 1;
    tile_.side = side;
    // Room for the largest tile at once, so a car that spreads wider later takes no memory mid-drive.
    tile_.depth.reserve(static_cast<size_t>(kMaxSide) * static_cast<size_t>(kMaxSide));
    rasterizeDepth(casters, lightVP, mapSize, tile_);

    upload();
    // With a map of 2048, a side of 64 and x0 at 500, the scale is 32 and the offset -7.8125, so
    // map texel 532 lands at 0.5, the tile's middle.
    const float scale = static_cast<float>(mapSize) / static_cast<float>(side);
    uv_ = Vec4(scale, scale, -static_cast<float>(tile_.x0) / static_cast<float>(side),
               -static_cast<float>(tile_.y0) / static_cast<float>(side));
    area_ = {tile_.x0, tile_.y0, tile_.x0 + side, tile_.y0 + side};
    return true;
}

}  // namespace sl
