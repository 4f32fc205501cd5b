#pragma once
// The moving shadow casters' depth (the player's car as the sun sees it), drawn on the CPU into a
// small tile of the shadow map's texel grid each frame and uploaded into a ring of textures. A
// shadow pass of their own would be a render pass every frame that the colour pass has to wait
// for: a software rasteriser cannot then build one frame while it draws the last, and a tiled phone
// GPU pays a flush for it. An upload into a texture no draw in flight reads costs neither. The lit
// shader takes the nearer of the still map's depth and this tile's (scene_shaders.h).
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/draw_list.h"

namespace sl {

// Texels [x0, x1) x [y0, y1) of a shadow map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool overlaps(const TexelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The texels of a `size` map (drawn a texel in from each edge) that the world boxes of `items`
// cover under the light's `lightVP`, with a texel of margin, clamped to the map.
TexelRect texelsOf(const std::vector<DrawItem>& items, const Mat4& lightVP, int size);
TexelRect texelsOf(const DrawItem& item, const Mat4& lightVP, int size);

// A square of depths on the shadow map's texel grid: texel (x, y) of the map is depth[(y - y0) *
// side + (x - x0)]. Depths are 16-bit window depths as the GPU stores them; 0xFFFF is nothing.
struct DepthTile {
    int x0 = 0, y0 = 0, side = 0;
    std::vector<uint16_t> depth;
};

// Draws the triangles of `casters` under `lightVP` into `tile` as a `mapSize` map's depth pass
// would: sampled at texel centres inside the map's inner viewport, nearest depth kept, what lies
// beyond the light's near and far planes left out. The tile keeps its place and size.
void rasterizeDepth(const std::vector<DrawItem>& casters, const Mat4& lightVP, int mapSize, DepthTile& tile);

class MovingShadows {
public:
    // The largest tile side: casters spread wider than this are drawn by the GPU instead.
    static constexpr int kMaxSide = 256;

    MovingShadows() = default;
    ~MovingShadows();
    MovingShadows(const MovingShadows&) = delete;
    MovingShadows& operator=(const MovingShadows&) = delete;

    // Draws `casters` into the next texture of the ring (needs a current GL context). False, drawing
    // nothing, when they cover more than kMaxSide texels a side.
    bool draw(const std::vector<DrawItem>& casters, const Mat4& lightVP, int mapSize);
    // An empty tile every lookup reads as lit.
    void drawNothing();
    // The texture last drawn, and what maps the shadow map's texture coordinates into it
    // (uv * xy + zw).
    unsigned texture() const { return ring_[current_]; }
    Vec4 uvTransform() const { return uv_; }
    // The map's texels the tile spans.
    TexelRect area() const { return area_; }
    // Lets the textures go.
    void release();

private:
    // An upload waits while any draw the driver still holds reads that texture: a software
    // rasteriser holds the last three frames' (measured: three stall, four do not).
    static constexpr int kRing = 4;
    void upload();
    DepthTile tile_;
    unsigned ring_[kRing] = {};
    int ringSide_ = 0, current_ = 0;
    Vec4 uv_{1.f, 1.f, 0.f, 0.f};
    TexelRect area_;
};

}  // namespace sl
