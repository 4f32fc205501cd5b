#include "platform/render/moving_shadows.h"

#include <gtest/gtest.h>

#include "platform/render/mesh_builders.h"

namespace sl {
namespace {

// The sun straight down on a 16 m box of light, 20 m deep, in a map of 34 texels: 32 inside the
// viewport, half a metre each.
struct Light {
    static constexpr int kSize = 34;
    Mat4 vp = glm::ortho(-8.f, 8.f, -8.f, 8.f, 0.1f, 20.f) *
              glm::lookAt(Vec3(0.f, 10.f, 0.f), Vec3(0.f), Vec3(0.f, 0.f, -1.f));
    MeshPtr cube = boxMesh(Vec3(2.f));

    DrawItem at(Vec3 p) const {
        DrawItem d;
        d.mesh = cube.get();
        d.model = glm::translate(Mat4(1.f), p);
        d.indexCount = static_cast<uint32_t>(cube->indices.size());
        return d;
    }
    static uint16_t depthAt(float metresBelowEye) {
        return static_cast<uint16_t>((metresBelowEye - 0.1f) / 19.9f * 65535.f + 0.5f);
    }
};

uint16_t texel(const DepthTile& t, int x, int y) {
    return t
        .depth[static_cast<size_t>(y - t.y0) * static_cast<size_t>(t.side) + static_cast<size_t>(x - t.x0)];
}

TEST(MovingShadows, CoveredTexelsTakeTheNearestDepthAndTheRestStayEmpty) {
    Light l;
    // Two cubes, one over the other: the sun sees the upper one's top, 9 m below the eye.
    std::vector<DrawItem> casters{l.at(Vec3(0.f, -2.f, 0.f)), l.at(Vec3(0.f, 0.f, 0.f))};
    TexelRect r = texelsOf(casters, l.vp, Light::kSize);
    // x from -1 to 1 m is window 15 to 19: texels 15..18, and a texel of margin each side.
    EXPECT_EQ(r.x0, 14);
    EXPECT_EQ(r.x1, 20);
    DepthTile tile{r.x0 - 1, r.y0 - 1, 16, {}};
    rasterizeDepth(casters, l.vp, Light::kSize, tile);
    for (int y = tile.y0; y < tile.y0 + tile.side; ++y)
        for (int x = tile.x0; x < tile.x0 + tile.side; ++x) {
            const bool covered = x >= 15 && x <= 18 && y >= 15 && y <= 18;
            if (covered)
                EXPECT_NEAR(texel(tile, x, y), Light::depthAt(9.f), 1) << x << "," << y;
            else
                EXPECT_EQ(texel(tile, x, y), 0xFFFF) << x << "," << y;
        }
}

TEST(MovingShadows, NothingBeyondTheLightsPlanesOrOutsideTheViewportIsDrawn) {
    Light l;
    struct Case {
        const char* what;
        Vec3 at;
        int x0, y0;  // where the tile sits
    } cases[] = {
        {"below the far plane", Vec3(0.f, -12.f, 0.f), 10, 10},
        {"above the near plane", Vec3(0.f, 11.f, 0.f), 10, 10},
        // Over the map's edge: its outer ring of texels keeps the cleared depth.
        {"across the map's corner", Vec3(-8.f, 0.f, 8.f), -1, -1},
    };
    for (const Case& c : cases) {
        DepthTile tile{c.x0, c.y0, 16, {}};
        rasterizeDepth({l.at(c.at)}, l.vp, Light::kSize, tile);
        int drawn = 0;
        for (int y = tile.y0; y < tile.y0 + tile.side; ++y)
            for (int x = tile.x0; x < tile.x0 + tile.side; ++x) {
                if (texel(tile, x, y) == 0xFFFF) continue;
                ++drawn;
                EXPECT_TRUE(x >= 1 && y >= 1) << c.what << ": " << x << "," << y;
            }
        if (c.x0 == 10)
            EXPECT_EQ(drawn, 0) << c.what;
        else
            EXPECT_GT(drawn, 0) << c.what;
    }
}

}  // namespace
}  // namespace sl
