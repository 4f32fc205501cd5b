/*
 * Checks the smaller levels made from a texture, and that a texture prepared in advance equals a
 * freshly painted one. Small images with known values allow the averages to be worked out by hand.
 * mipLevels leaves out the source itself, so 256 texels give eight levels, from 128 down to 1.
 */
#include "platform/render/procedural_textures.h"

#include <gtest/gtest.h>

namespace sl {
namespace {

// One value fills all four channels of a texel, alpha included. Rows follow each other without
// padding.
TextureImage filled(int w, int h, uint8_t (*value)(int x, int y)) {
    TextureImage img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) img.rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = value(x, y);
    return img;
}

TEST(ProceduralTextures, MipLevelsHalveDownToOneTexelAndAverageWhatTheyCover) {
    // A generated texture gets every level a mipmapped sampler needs.
    TextureImage grass;
    ASSERT_TRUE(generateTexture("grass", 256, grass));
    std::vector<TextureImage> levels = mipLevels(grass);
    ASSERT_EQ(levels.size(), 8u);
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, 128 >> i);
        EXPECT_EQ(levels[i].rgba.size(), static_cast<size_t>(levels[i].width) * levels[i].width * 4);
    }
    // Fine black and white checks become an even grey; a long strip keeps halving its long side.
    levels = mipLevels(filled(4, 4, [](int x, int y) -> uint8_t { return (x + y) % 2 ? 255 : 0; }));
    ASSERT_EQ(levels.size(), 2u);
    // Each 2x2 block holds two 0s and two 255s: 510 / 4 = 127.5, which rounds up to 128.
    for (uint8_t v : levels[0].rgba) EXPECT_EQ(v, 128);
    levels = mipLevels(filled(4, 1, [](int x, int) -> uint8_t { return x < 2 ? 40 : 200; }));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].width, 2);
    EXPECT_EQ(levels[0].height, 1);
    EXPECT_EQ(levels[0].rgba[0], 40);
    // Byte 4 starts the second texel. Equal pairs keep 40 and 200; the last level is their mean,
    // 120.
    EXPECT_EQ(levels[0].rgba[4], 200);
    EXPECT_EQ(levels[1].rgba[0], 120);
}

TEST(ProceduralTextures, ATextureMadeAheadIsTheOneThatWouldBePainted) {
    TextureImage painted, handed, again;
    ASSERT_TRUE(generateTexture("water", 16, painted));
    makeTexturesAhead(16);
    ASSERT_TRUE(generateTexture("water", 16, handed));  // the one made ahead
    EXPECT_EQ(handed.rgba, painted.rgba);
    ASSERT_TRUE(generateTexture("water", 16, again));  // painted anew
    EXPECT_EQ(again.rgba, painted.rgba);
    EXPECT_FALSE(generateTexture("no such texture", 16, again));
}

}  // namespace
}  // namespace sl
