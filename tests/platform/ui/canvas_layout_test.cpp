#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/ui_tree.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

struct Shape {
    const char* name;
    Vec2 screen;
    float scale;  // the smaller of the two axis factors
};

// The factors are screen size over 1280 x 720, and the smaller one wins. For 1024 x 768 they are
// 0.8 and about 1.07, giving 0.8; for 2520 x 1080 they are about 1.97 and 1.5, giving 1.5.
const Shape kShapes[] = {
    {"16:9", {1280.f, 720.f}, 1.f},
    {"16:9 large", {1920.f, 1080.f}, 1.5f},
    {"4:3", {1024.f, 768.f}, 0.8f},
    {"21:9", {2520.f, 1080.f}, 1.5f},
};

// The slack of 0.01 pixel lets an edge that lies exactly on the screen border pass despite float
// rounding. `what` names the element in the failure message.
void expectInside(const ScreenRect& r, Vec2 screen, const char* what) {
    EXPECT_GE(r.min.x, -0.01f) << what;
    EXPECT_GE(r.min.y, -0.01f) << what;
    EXPECT_LE(r.max.x, screen.x + 0.01f) << what;
    EXPECT_LE(r.max.y, screen.y + 0.01f) << what;
}

TEST(CanvasLayout, ScalesByTheSmallerFactorAndAnchorsKeepEdges) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        EXPECT_FLOAT_EQ(canvasScale(s.screen, {1280.f, 720.f}), s.scale);
        ScreenRect screen{Vec2(0.f), s.screen};
        // A 200 x 100 element 20 reference pixels in from each corner, and one in the centre.
        struct Case {
            Anchor anchor;
            Vec2 offset;
            Vec2 expectCenter;
        };
        float k = s.scale;
        Vec2 half = Vec2(100.f, 50.f) * k;
        Vec2 in = Vec2(20.f) * k;
        // An offset runs from the anchor point to the element's centre, so a gap of 20 needs 20 +
        // 100 across and 20 + 50 up or down, with the sign pointing into the screen. On 1024 x 768
        // the top left case has its centre at x = 0.8 * 120 = 96 and y = 768 - 0.8 * 70 = 712.
        const Case cases[] = {
            {Anchor::TopLeft, {120.f, -70.f}, {in.x + half.x, s.screen.y - in.y - half.y}},
            {Anchor::TopRight, {-120.f, -70.f}, {s.screen.x - in.x - half.x, s.screen.y - in.y - half.y}},
            {Anchor::BottomLeft, {120.f, 70.f}, {in.x + half.x, in.y + half.y}},
            {Anchor::BottomRight, {-120.f, 70.f}, {s.screen.x - in.x - half.x, in.y + half.y}},
            {Anchor::Center, {0.f, 0.f}, s.screen * 0.5f},
            {Anchor::Bottom, {0.f, 70.f}, {s.screen.x * 0.5f, in.y + half.y}},
        };
        for (const Case& c : cases) {
            ScreenRect r = placeRect(screen, UIRect(c.anchor, c.offset, {200.f, 100.f}), k);
            EXPECT_NEAR(r.center().x, c.expectCenter.x, 0.01f);
            EXPECT_NEAR(r.center().y, c.expectCenter.y, 0.01f);
            EXPECT_NEAR(r.size().x, 200.f * k, 0.01f);
            expectInside(r, s.screen, "corner element");
        }
        // A stretched element covers its parent less the margin, whatever the shape.
        ScreenRect full = placeRect(screen, UIRect(Anchor::Stretch, Vec2(0.f), Vec2(40.f)), k);
        // For Stretch the size is the margin of both sides together, in reference pixels: 40 on
        // 1024 x 768 takes off 32, leaving a width of 992.
        EXPECT_NEAR(full.size().x, s.screen.x - 40.f * k, 0.01f);
        EXPECT_NEAR(full.size().y, s.screen.y - 40.f * k, 0.01f);
    }
}

TEST(CanvasLayout, ADesignFor1280x720IsNeverCutOff) {
    // The start-up screen's widest row of elements, laid out on every shape.
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        EngineHost e;
        GameObject& ui = kit::canvas(e, "Canvas");
        kit::label(ui, "Title", "TITLE", {Anchor::Center, {0.f, 30.f}, {900.f, 120.f}});
        kit::progressBar(ui, "slider", {Anchor::Bottom, {0.f, 130.f}, {760.f, 34.f}});
        kit::button(ui, "Corner", "X", {Anchor::TopRight, {-60.f, -60.f}, {100.f, 100.f}});
        std::vector<UiNode> nodes;
        collectUi(e, s.screen, nodes);
        ASSERT_EQ(nodes.size(), 6u);  // canvas, title, bar track, bar, button, caption
        for (const UiNode& n : nodes) expectInside(n.rect, s.screen, n.object->name().c_str());
    }
}

TEST(CanvasLayout, DrawOrderFollowsSortOrderThenTheTree) {
    EngineHost e;
    GameObject& top = kit::canvas(e, "Top", 5);
    kit::group(top, "TopChild", {});
    GameObject& back = kit::canvas(e, "Back", 0);
    GameObject& a = kit::group(back, "A", {});
    kit::group(a, "A1", {});
    kit::group(back, "B", {});
    kit::group(back, "Hidden", {}).SetActive(false);
    kit::canvas(e, "AlsoFive", 5);
    kit::canvas(e, "Off", 1).get<Canvas>()->setEnabled(false);
    auto drawn = [&] {
        std::vector<UiNode> nodes;
        collectUi(e, {1280.f, 720.f}, nodes);
        std::vector<std::string> names;
        for (auto& n : nodes) names.push_back(n.object->name());
        return names;
    };
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Back", "A", "A1", "B", "Top", "TopChild", "AlsoFive"}));
    back.get<Canvas>()->sortOrder = 9;  // read again at every layout
    EXPECT_EQ(drawn(), (std::vector<std::string>{"Top", "TopChild", "AlsoFive", "Back", "A", "A1", "B"}));
}

TEST(CanvasLayout, ScrollStripShiftsAndClipsItsContent) {
    EngineHost e;
    GameObject& ui = kit::canvas(e, "Canvas");
    GameObject& strip = kit::group(ui, "Strip", {Anchor::Center, Vec2(0.f), {400.f, 200.f}});
    ScrollStrip& scroll = strip.add<ScrollStrip>();
    scroll.viewWidth = 400.f;
    scroll.contentWidth = 600.f;
    scroll.anchoredX = -100.f;
    kit::group(strip, "Item", {Anchor::Left, {50.f, 0.f}, {100.f, 100.f}});
    std::vector<UiNode> nodes;
    collectUi(e, {1280.f, 720.f}, nodes);
    const UiNode& item = nodes.back();
    ASSERT_EQ(item.object->name(), "Item");
    EXPECT_FLOAT_EQ(item.rect.center().x, 440.f + 50.f - 100.f);
    ASSERT_TRUE(item.clipped);
    EXPECT_FLOAT_EQ(item.clip.min.x, 440.f);
    EXPECT_FLOAT_EQ(item.clip.max.x, 840.f);

    // A position past the content (a stored one from another layout) stops at its end.
    scroll.anchoredX = -5000.f;
    collectUi(e, {1280.f, 720.f}, nodes);
    EXPECT_FLOAT_EQ(nodes.back().rect.center().x, 440.f + 50.f - 200.f);
}

TEST(CanvasLayout, AGridSharesItsWidthAmongItsColumnsRowByRow) {
    EngineHost e;
    GameObject& ui = kit::canvas(e, "Canvas");
    GameObject& area = kit::group(ui, "Area", {Anchor::Stretch, Vec2(0.f), Vec2(0.f, 220.f)});
    GridLayout& grid = area.add<GridLayout>();
    grid.columns = 3;
    grid.cellHeight = 100.f;
    grid.spacing = {20.f, 10.f};
    grid.padding = {40.f, 0.f};
    for (int i = 0; i < 5; ++i)
        kit::group(area, "Cell" + std::to_string(i), {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    kit::group(area, "Skipped", {}).SetActive(false);
    // 1600 x 720 reference pixels on a 2400 x 1080 screen: the columns widen with the screen.
    std::vector<UiNode> nodes;
    collectUi(e, {2400.f, 1080.f}, nodes);
    auto cell = [&](int i) {
        for (auto& n : nodes)
            if (n.object->name() == "Cell" + std::to_string(i)) return n.rect;
        return ScreenRect{};
    };
    const float k = 1.5f, width = (1600.f - 80.f - 40.f) / 3.f;
    EXPECT_NEAR(cell(0).min.x, 40.f * k, 0.01f);
    EXPECT_NEAR(cell(0).size().x, width * k, 0.01f);
    EXPECT_NEAR(cell(0).max.y, (720.f - 110.f) * k, 0.01f);
    EXPECT_NEAR(cell(2).max.x, (1600.f - 40.f) * k, 0.01f);
    EXPECT_NEAR(cell(3).min.x, cell(0).min.x, 0.01f);
    EXPECT_NEAR(cell(3).max.y, cell(0).min.y - 10.f * k, 0.01f);
    EXPECT_NEAR(cell(4).min.x, cell(1).min.x, 0.01f);
}

TEST(CanvasLayout, AnElementsScaleGrowsItAndWhatItHoldsAboutItsCentre) {
    EngineHost e;
    GameObject& ui = kit::canvas(e, "Canvas");
    GameObject& card = kit::group(ui, "Card", {Anchor::Center, Vec2(100.f, 0.f), {400.f, 200.f}});
    kit::label(card, "Caption", "HI", {Anchor::Top, Vec2(0.f, -20.f), {200.f, 40.f}});
    card.transform().localScale = Vec3(0.5f);
    std::vector<UiNode> nodes;
    collectUi(e, {1280.f, 720.f}, nodes);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_FLOAT_EQ(nodes[1].rect.center().x, 740.f);
    EXPECT_FLOAT_EQ(nodes[1].rect.size().x, 200.f);
    EXPECT_FLOAT_EQ(nodes[2].scale, 0.5f);
    EXPECT_FLOAT_EQ(nodes[2].rect.center().y, 360.f + 50.f - 10.f);
}

TEST(CanvasLayout, AnchoredElementsKeepInsideTheSafeAreaAndFollowItsSides) {
    EngineHost e;
    GameObject& ui = kit::canvas(e, "Canvas");
    kit::panel(ui, "Background", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    kit::button(ui, "Back", "", {Anchor::TopLeft, Vec2(50.f, -40.f), Vec2(64.f, 64.f)});
    kit::button(ui, "Pause", "", {Anchor::TopRight, Vec2(-50.f, -40.f), Vec2(64.f, 64.f)});
    GameObject& hud = kit::group(ui, "Hud", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    kit::button(hud, "Gas", "", {Anchor::BottomRight, Vec2(-100.f, 100.f), Vec2(120.f, 120.f)});
    GameObject& card = kit::group(ui, "Card", {Anchor::Center, Vec2(0.f), Vec2(400.f, 300.f)});
    kit::button(card, "Ok", "", {Anchor::BottomLeft, Vec2(60.f, 40.f), Vec2(100.f, 60.f)});
    GameObject& strip = kit::group(ui, "Strip", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)});
    strip.add<ScrollStrip>().viewWidth = 2560.f;
    kit::group(strip, "Tile", {Anchor::Left, Vec2(100.f, 0.f), Vec2(100.f, 100.f)});
    auto at = [&](const UiScreen& screen, const char* name) {
        std::vector<UiNode> nodes;
        collectUi(e, screen, nodes);
        for (const UiNode& n : nodes)
            if (n.object->name() == name) return n.rect;
        ADD_FAILURE() << name;
        return ScreenRect{};
    };
    // A 2400 x 1080 phone, the notch on the left (then, turned round, on the right) and the home
    // indicator below: 120 and 60 pixels.
    const UiScreen plain{{2400.f, 1080.f}, 2.f, {}};
    const UiScreen left{{2400.f, 1080.f}, 2.f, {120.f, 0.f, 0.f, 60.f}};
    const UiScreen right{{2400.f, 1080.f}, 2.f, {0.f, 120.f, 0.f, 60.f}};
    // The design fits the safe area: scaled by its height, 1020 / 720.
    const float k = 1020.f / 720.f;
    EXPECT_EQ(at(left, "Background").size(), Vec2(2400.f, 1080.f)) << "a background still covers the screen";
    for (const char* name : {"Hud", "Strip"})
        EXPECT_EQ(at(left, name).min, Vec2(120.f, 60.f)) << name << " keeps to the safe area";
    EXPECT_FLOAT_EQ(at(left, "Back").min.x, 120.f + (50.f - 32.f) * k);
    EXPECT_FLOAT_EQ(at(right, "Back").min.x, (50.f - 32.f) * k);
    EXPECT_FLOAT_EQ(at(right, "Pause").max.x, 2400.f - 120.f - (50.f - 32.f) * k);
    EXPECT_FLOAT_EQ(at(left, "Pause").max.x, 2400.f - (50.f - 32.f) * k);
    EXPECT_FLOAT_EQ(at(left, "Gas").min.y, 60.f + (100.f - 60.f) * k) << "inside a full-screen group too";
    EXPECT_FLOAT_EQ(at(right, "Gas").max.x, 2400.f - 120.f - (100.f - 60.f) * k);
    // A centred card sits in the middle of the safe area; what is inside it keeps to the card.
    EXPECT_FLOAT_EQ(at(left, "Card").center().x, 1200.f + 60.f);
    EXPECT_NEAR(at(left, "Ok").min.x - at(left, "Card").min.x, (60.f - 50.f) * k, 0.01f);
    // A scrolled strip's content keeps to the strip.
    EXPECT_FLOAT_EQ(at(left, "Tile").min.x, 120.f + (100.f - 50.f) * k);
    EXPECT_FLOAT_EQ(at(plain, "Back").min.x, (50.f - 32.f) * 1.5f);
}

}  // namespace
}  // namespace sl
