#include "platform/ui/ui_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine_host.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_atlas.h"

namespace sl {
namespace {

struct Fixture : testing::Test {
    static UiAtlas& atlas() {
        static UiAtlas* a = [] {
            auto* built = new UiAtlas();
            built->build();
            return built;
        }();
        return *a;
    }
    EngineHost engine;
    UiBatchBuilder builder{atlas()};
    std::vector<UiNode> nodes;

    Image& image(ScreenRect rect, Color color, float radius = 0.f) {
        GameObject& o = engine.CreateObject("image" + std::to_string(nodes.size()));
        Image& img = o.add<Image>(color);
        img.cornerRadius = radius;
        nodes.push_back({&o, rect, rect, rect, false, 1.f, 0});
        return img;
    }
    UiBatch build() {
        UiBatch b;
        builder.build(nodes, nullptr, b);
        return b;
    }
};

// Texel centres lie at half coordinates, hence the 0.5 taken off: a u of 10.5 / width gives x = 10
// and fx = 0, which is texel 10 alone. Neighbours beyond the border are clamped to the edge texel.
float bilinear(const UiAtlas& a, Vec2 uv) {
    float x = uv.x * a.width() - 0.5f, y = uv.y * a.height() - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int tx, int ty) {
        tx = std::clamp(tx, 0, a.width() - 1);
        ty = std::clamp(ty, 0, a.height() - 1);
        return a.pixels()[static_cast<size_t>(ty) * a.width() + tx] / 255.f;
    };
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
}

// What the shader makes of a pixel centre: every triangle over it composited in draw order (alpha only).
float shownAlpha(const UiBatch& b, const UiAtlas& atlas, Vec2 p) {
    float alpha = 0.f;
    // Adding 2 on the left keeps the test correct for an empty list, where size() - 2 would wrap
    // around.
    for (size_t t = 0; t + 2 < b.indices.size(); t += 3) {
        const UiVertex &v0 = b.vertices[b.indices[t]], &v1 = b.vertices[b.indices[t + 1]],
                       &v2 = b.vertices[b.indices[t + 2]];
        Vec2 e1 = v1.position - v0.position, e2 = v2.position - v0.position, d = p - v0.position;
        // Solves d = e1 * s + e2 * u by Cramer's rule. The point is inside when neither weight is
        // negative and their sum is at most 1; dividing by the signed determinant makes this hold
        // for both winding orders. A determinant near 0 means a triangle without area, which
        // covers nothing.
        float det = e1.x * e2.y - e1.y * e2.x;
        if (std::fabs(det) < 1e-9f) continue;
        float s = (d.x * e2.y - d.y * e2.x) / det, u = (e1.x * d.y - e1.y * d.x) / det;
        if (s < 0.f || u < 0.f || s + u > 1.f) continue;
        Vec2 uv = v0.uv + (v1.uv - v0.uv) * s + (v2.uv - v0.uv) * u;
        // Alpha is the top byte of the packed colour. It is taken from the first vertex only, so
        // this holds for triangles of one alpha, as the plain panels here are.
        float a = static_cast<float>(v0.color >> 24) / 255.f * bilinear(atlas, uv);
        // The usual "over" blend: a second layer of 0.5 on 0.5 gives 0.75. Triangles that overlap
        // by mistake would therefore show up at a soft edge.
        alpha = a + alpha * (1.f - a);
    }
    return alpha;
}

TEST_F(Fixture, RoundedPanelsShowTheirCornersAntialiasedAndTheirSidesSolid) {
    struct Case {
        const char* what;
        ScreenRect rect;
        float radius;
    };
    const Case cases[] = {
        {"a card", {{100.25f, 50.25f}, {300.6f, 150.4f}}, 30.3f},
        {"a small radius", {{10.4f, 10.3f}, {90.2f, 40.1f}}, 5.2f},
        {"a pill", {{20.3f, 200.2f}, {220.1f, 260.3f}}, 40.f},  // the radius is cut to half the height
        {"a circle", {{300.3f, 300.3f}, {420.1f, 420.1f}}, 60.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // image() appends, so without this the panels of earlier cases would be drawn too.
        nodes.clear();
        image(c.rect, Color{1, 1, 1, 1}, c.radius);
        UiBatch b = build();
        // The radius can't exceed half the shorter side: the pill is 60.1 high, so 40 becomes
        // 30.05.
        const float r = std::min(c.radius, std::min(c.rect.size().x, c.rect.size().y) * 0.5f);
        const Vec2 centre = c.rect.center(), half = c.rect.size() * 0.5f;
        for (float y = std::floor(c.rect.min.y) - 2.f; y < c.rect.max.y + 2.f; y += 1.f)
            for (float x = std::floor(c.rect.min.x) - 2.f; x < c.rect.max.x + 2.f; x += 1.f) {
                // A hair off the pixel centre, so no point lies on the edge two triangles share.
                Vec2 p{x + 0.5013f, y + 0.5029f};
                // Folds the four corners into one and measures from the centre of the corner's
                // arc. Where both parts are positive the point lies in a corner square, and
                // length(q) - r is its distance from the arc. The coverage expected there is 0.5
                // on the arc, 1 from half a pixel inside and 0 from half a pixel outside.
                Vec2 q = glm::abs(p - centre) - half + Vec2(r);
                bool inCorner = q.x > 0.f && q.y > 0.f;
                bool inside = c.rect.contains(p);
                // Nothing is drawn outside the rect; inside it only the corners are cut.
                float expected = !inside    ? 0.f
                                 : inCorner ? std::clamp(0.5f - (glm::length(q) - r), 0.f, 1.f)
                                            : 1.f;
                // Bilinear sampling rounds the ends of a corner's edge ramp by up to about a tenth.
                ASSERT_NEAR(shownAlpha(b, atlas(), p), expected, inCorner ? 0.12f : 0.01f)
                    << "at " << p.x << ", " << p.y;
            }
    }
}

TEST_F(Fixture, OpaqueSolidPartsGoUnblendedAndRunsKeepTheDrawOrder) {
    image({{0.f, 0.f}, {400.f, 300.f}}, Color{0.2f, 0.3f, 0.4f, 1.f}, 20.f);
    image({{50.f, 50.f}, {150.f, 100.f}}, Color{1, 1, 1, 0.5f}, 10.f);
    image({{200.f, 50.f}, {300.f, 100.f}}, Color{1, 0, 0, 1.f});
    UiBatch b = build();
    ASSERT_FALSE(b.runs.empty());
    // The runs must follow each other without gap or overlap and together use every index, which
    // the check after the loop completes.
    uint32_t next = 0;
    for (const UiRun& run : b.runs) {
        EXPECT_EQ(run.firstIndex, next);
        next += run.indexCount;
        if (run.blended) continue;
        for (uint32_t i = run.firstIndex; i < run.firstIndex + run.indexCount; ++i) {
            const UiVertex& v = b.vertices[b.indices[i]];
            // An unblended run writes its colour as it is, so it may hold only full alpha and the
            // atlas's solid texel; a soft edge in it would come out hard.
            EXPECT_EQ(v.color >> 24, 255u);
            EXPECT_EQ(v.uv, atlas().solidUV());
        }
    }
    EXPECT_EQ(next, b.indices.size());
    // The big card's cross; its corners and the translucent panel; the plain opaque rect.
    ASSERT_EQ(b.runs.size(), 3u);
    // Corners and translucent panel share a run, as both are blended and adjacent in order. The
    // last rectangle is opaque like the first part, but joining that run would draw it before the
    // panel.
    EXPECT_FALSE(b.runs[0].blended);
    EXPECT_TRUE(b.runs[1].blended);
    EXPECT_FALSE(b.runs[2].blended);
}

TEST_F(Fixture, ClippedElementsStayInsideTheirClip) {
    Image& img = image({{0.f, 0.f}, {200.f, 100.f}}, Color{1, 1, 1, 1}, 25.f);
    img.fillMethod = FillMethod::Radial360;
    img.setFillAmount(0.8f);
    // Sits on the same object as the image, so one node with one clip covers both the partly
    // filled panel and the glyphs.
    Text& label = img.gameObject().add<Text>("CLIPPED TEXT", 40.f);
    (void)label;
    nodes.back().clip = {{60.f, 10.f}, {150.f, 70.f}};
    nodes.back().clipped = true;
    UiBatch b = build();
    // Without vertices the loop below would pass without checking anything.
    ASSERT_FALSE(b.vertices.empty());
    // The positions themselves must lie within the clip, so the builder has to cut the geometry
    // and can't leave it to a scissor.
    for (const UiVertex& v : b.vertices) {
        EXPECT_GE(v.position.x, 60.f - 1e-3f);
        EXPECT_LE(v.position.x, 150.f + 1e-3f);
        EXPECT_GE(v.position.y, 10.f - 1e-3f);
        EXPECT_LE(v.position.y, 70.f + 1e-3f);
    }
}

TEST_F(Fixture, TheFingerprintFollowsWhatIsDrawn) {
    Image& img = image({{10.f, 10.f}, {200.f, 80.f}}, Color{0.1f, 0.2f, 0.3f, 0.9f}, 12.f);
    Text& text = img.gameObject().add<Text>("1250", 30.f);
    const uint64_t first = build().fingerprint;
    EXPECT_EQ(build().fingerprint, first);
    text.text = "1251";
    const uint64_t changedText = build().fingerprint;
    EXPECT_NE(changedText, first);
    img.color.a = 1.f;
    EXPECT_NE(build().fingerprint, changedText);
    text.text = "1250";
    img.color.a = 0.9f;
    // Back at the first text and alpha the value is the first one again, so it depends on the
    // content and not on how many builds or changes came before.
    EXPECT_EQ(build().fingerprint, first);
}

TEST(UiAtlasSize, HoldsEverythingInTheRowsItNeedsAndCanLetThePixelsGo) {
    UiAtlas atlas;
    atlas.build();
    ASSERT_TRUE(atlas.hasFonts()) << atlas.error();
    EXPECT_EQ(atlas.width(), 2048);
    EXPECT_LT(atlas.height(), 2048);
    // One byte a texel, with the height as trimmed to the rows in use.
    EXPECT_EQ(atlas.pixels().size(), static_cast<size_t>(atlas.width()) * atlas.height());
    // The lowest glyph of the largest bold size lies inside the texture.
    AtlasQuad q;
    ASSERT_TRUE(atlas.glyph(true, 'g', 100.f, q));
    EXPECT_GT(q.uv0.y, 0.f);
    EXPECT_LE(q.uv0.y, 1.f);
    // Corners (two texels a pixel): the smallest baked radius at least the one asked for, the
    // largest beyond the ladder.
    EXPECT_EQ(atlas.corner(7.f).radius, 16.f);
    // 8 pixels need exactly 16 texels, so the step of 16 still serves; 7 need 14 and round up to
    // it. 1000 would need 2000 and gets the largest step, 256.
    EXPECT_EQ(atlas.corner(8.f).radius, 16.f);
    EXPECT_EQ(atlas.corner(1000.f).radius, 256.f);
    atlas.releasePixels();
    EXPECT_TRUE(atlas.pixels().empty());
    // Advances must outlive the pixels, since text is still measured after they are released.
    EXPECT_GT(atlas.advance(false, 'W', 20.f), 0.f);
}

}  // namespace
}  // namespace sl
