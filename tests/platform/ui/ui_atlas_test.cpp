#include "platform/ui/ui_atlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/icon_painter.h"
#include "platform/ui/ui_batch.h"

namespace sl {
namespace {

TEST(Icons, EveryIconIsAShapeWithAnEdge) {
    const int size = 64;
    // One coverage byte a pixel, reused for all the icons, so paintIcon has to overwrite what the
    // previous one left.
    std::vector<uint8_t> px(size * size);
    for (const std::string& name : iconNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(paintIcon(name, px.data(), size, size));
        int solid = 0, empty = 0, edge = 0;
        // The conditional picks one of the three counters and the increment applies to it. Of 4096
        // pixels more than 204 must be full and more than 819 empty.
        for (uint8_t v : px) (v == 255 ? solid : v == 0 ? empty : edge)++;
        EXPECT_GT(solid, size * size / 20);  // something to see
        EXPECT_GT(empty, size * size / 5);   // not a filled square
        EXPECT_GT(edge, 0);                  // anti-aliased
    }
    EXPECT_FALSE(paintIcon("no such icon", px.data(), size, size));
}

TEST(UiText, WrapsAtSpacesAndNewlinesWithinTheWidth) {
    UiAtlas atlas;
    atlas.build();
    ASSERT_TRUE(atlas.hasFonts()) << atlas.error();
    UiBatchBuilder b(atlas);
    // Measured from the font, so the test holds for whatever face is loaded. Two words and a space
    // fit into 2.5 words, three don't.
    float word = atlas.advance(false, 'W', 20.f) * 4;  // "WWWW"
    auto lines = b.wrap("WWWW WWWW WWWW\nWW", false, 20.f, word * 2.5f);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "WWWW WWWW");
    EXPECT_EQ(lines[1].text, "WWWW");
    EXPECT_EQ(lines[2].text, "WW");
    for (auto& l : lines) EXPECT_LE(l.width, word * 2.5f);
    // A word wider than the line stays whole rather than being split.
    EXPECT_EQ(b.wrap("WWWW", false, 20.f, 1.f).size(), 1u);
}

TEST(UiText, DecodesUtf8AndReplacesBrokenBytes) {
    const std::string s = "A\xC3\xA9\xE2\x82\xAC\xFF";  // A, e-acute, euro sign, a stray byte
    std::vector<uint32_t> cps;
    // nextCodepoint moves `i` forward itself. It must do so for a broken byte too, or this loop
    // would never end.
    for (size_t i = 0; i < s.size();) cps.push_back(nextCodepoint(s, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'A', 0xE9, 0x20AC, '?'}));
}

}  // namespace
}  // namespace sl
