// Where a finger reaches what it presses: areas grown to a fingertip on the screen's own scale,
// split between neighbours, out of reach under a cover, and a pick area followed by the finger.
#include "platform/ui/touch_areas.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/ui_input.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

// A phone's screen: 960 x 540 pixels, 1.5 of them a point (640 x 360 CSS pixels at ratio 2, drawn
// at the page's capped ratio); the canvas draws its 1280 x 720 design at 0.75.
const UiScreen kPhone{{960.f, 540.f}, 1.5f, {}};

struct Screen {
    EngineHost e;
    GameObject& canvas = kit::canvas(e, "Canvas");
    std::vector<UiNode> nodes;

    Button& button(const std::string& name, kit::Layout at, GameObject* parent = nullptr) {
        return kit::button(parent ? *parent : canvas, name, "", at);
    }
    const UiNode& node(const std::string& name) {
        collectUi(e, kPhone, nodes);
        for (const UiNode& n : nodes)
            if (n.object->name() == name) return n;
        ADD_FAILURE() << name;
        return nodes.front();
    }
    std::string pressedAt(Vec2 p) {
        collectUi(e, kPhone, nodes);
        const UiNode* n = UiInputRouter::hit(nodes, p);
        return n ? n->object->name() : "";
    }
};

float points(float pixels) {
    return pixels / kPhone.pixelsPerPoint;
}

TEST(TouchAreas, ASmallButtonTakesAFingertipAroundItAndABigOneAMarginOnly) {
    Screen s;
    // 60 reference pixels: 45 screen pixels, 30 points: a finger's area of 48 points around it.
    s.button("Gear", {Anchor::Center, Vec2(-300.f, 0.f), Vec2(60.f, 60.f)});
    s.button("Play", {Anchor::Center, Vec2(200.f, 0.f), Vec2(300.f, 110.f)});
    const UiNode& gear = s.node("Gear");
    EXPECT_FLOAT_EQ(points(gear.rect.size().x), 30.f);
    EXPECT_FLOAT_EQ(points(gear.hit.size().x), kFingerPoints);
    EXPECT_FLOAT_EQ(points(gear.hit.size().y), kFingerPoints);
    EXPECT_EQ(gear.hit.center(), gear.rect.center());
    const UiNode& play = s.node("Play");
    EXPECT_FLOAT_EQ(points(play.hit.size().x - play.rect.size().x), 2.f * kTouchSlackPoints);
    // 3 points outside the drawn gear still press it; a press beside the big button's margin misses.
    const Vec2 outside = gear.rect.max + Vec2(3.f * kPhone.pixelsPerPoint);
    EXPECT_EQ(s.pressedAt(outside), "Gear");
    EXPECT_EQ(s.pressedAt({play.rect.max.x + 6.f * kPhone.pixelsPerPoint, play.rect.center().y}), "");
    // On a desktop window (a pixel a point) the same gear is 60 points: nothing to grow but the margin.
    std::vector<UiNode> desktop;
    collectUi(s.e, {1280.f, 720.f}, desktop);
    for (const UiNode& n : desktop)
        if (n.object->name() == "Gear") {
            EXPECT_FLOAT_EQ(n.hit.size().x, 60.f + 2.f * kTouchSlackPoints);
        }
}

TEST(TouchAreas, NeighboursSplitTheGapAndAreasStayOnTheScreen) {
    Screen s;
    // Two icons 70 reference pixels apart, centre to centre (52.5 screen pixels), in a corner.
    s.button("Setting", {Anchor::TopRight, Vec2(-110.f, -40.f), Vec2(60.f, 60.f)});
    s.button("Exit", {Anchor::TopRight, Vec2(-40.f, -40.f), Vec2(60.f, 60.f)});
    const UiNode& setting = s.node("Setting");
    const UiNode& exit = s.node("Exit");
    const float cut = (setting.rect.max.x + exit.rect.min.x) * 0.5f;
    EXPECT_FLOAT_EQ(setting.hit.max.x, cut);
    EXPECT_FLOAT_EQ(exit.hit.min.x, cut);
    // The corner icon's area keeps its height inside the screen: moved down, not cut by the edge.
    EXPECT_FLOAT_EQ(exit.hit.max.y, kPhone.size.y);
    EXPECT_FLOAT_EQ(points(exit.hit.size().y), kFingerPoints);
    EXPECT_LE(exit.hit.max.x, kPhone.size.x);
    // A press on either drawn icon always goes to it, and between them to the nearer one.
    EXPECT_EQ(s.pressedAt({setting.rect.max.x - 1.f, setting.rect.center().y}), "Setting");
    EXPECT_EQ(s.pressedAt({exit.rect.min.x + 1.f, exit.rect.center().y}), "Exit");
    EXPECT_EQ(s.pressedAt({cut - 1.f, exit.rect.center().y}), "Setting");
    EXPECT_EQ(s.pressedAt({cut + 1.f, exit.rect.center().y}), "Exit");
}

TEST(TouchAreas, WhatIsDrawnOverAnAreaTakesItsPartAndACoverTakesItAll) {
    Screen s;
    s.button("Back", {Anchor::Center, Vec2(0.f, 0.f), Vec2(60.f, 60.f)});
    // A card drawn later just right of the icon, and a dialog with its own button over all of it.
    GameObject& card = kit::panel(s.canvas, "Card", {Anchor::Center, Vec2(80.f, 0.f), Vec2(80.f, 200.f)});
    const UiNode& back = s.node("Back");
    EXPECT_FLOAT_EQ(back.hit.max.x, s.node("Card").rect.min.x);
    EXPECT_EQ(s.pressedAt({back.rect.max.x + 2.f, back.rect.center().y}), "Back");
    card.SetActive(false);

    GameObject& shade =
        kit::panel(s.canvas, "Shade", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, kit::theme::kShade);
    s.button("Ok", {Anchor::Center, Vec2(70.f, 0.f), Vec2(60.f, 60.f)}, &shade);
    std::vector<UiNode> nodes;
    collectUi(s.e, kPhone, nodes);
    size_t backIndex = 0, okIndex = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].object->name() == "Back") backIndex = i;
        if (nodes[i].object->name() == "Ok") okIndex = i;
    }
    EXPECT_TRUE(outOfReach(nodes, backIndex));
    EXPECT_FALSE(outOfReach(nodes, okIndex));
    // The button under the shade leaves the dialog's button its whole area.
    EXPECT_FLOAT_EQ(points(nodes[okIndex].hit.size().x), kFingerPoints);
    EXPECT_EQ(s.pressedAt(nodes[backIndex].rect.center()), "Shade");
}

TEST(TouchAreas, APickAreaTakesThePressesOfItsCellsAndFollowsTheFinger) {
    Screen s;
    GameObject& grid = kit::group(s.canvas, "Grid", {Anchor::Center, Vec2(0.f), Vec2(400.f, 200.f)});
    std::vector<Vec2> picks;
    grid.add<PickArea>().onPick.add([&](Vec2 at) { picks.push_back(at); });
    int cellClicks = 0;
    for (int i = 0; i < 4; ++i)
        s.button("Cell" + std::to_string(i), {Anchor::Left, Vec2(50.f + 100.f * i, 0.f), Vec2(96.f, 196.f)},
                 &grid)
            .onClick.add([&] { ++cellClicks; });
    const ScreenRect r = s.node("Grid").rect;
    EXPECT_FALSE(takesPress(*s.e.Find("Cell0")));
    EXPECT_TRUE(takesPress(grid));
    UiInputRouter router;
    std::vector<UiNode> nodes;
    collectUi(s.e, kPhone, nodes);
    router.pointer(nodes, {r.min.x + r.size().x * 0.1f, r.max.y - r.size().y * 0.25f}, true);
    router.pointer(nodes, {r.min.x + r.size().x * 0.9f, r.max.y - r.size().y * 0.75f}, true);
    router.pointer(nodes, {r.max.x + 500.f, r.min.y - 500.f}, true);  // off the grid: held at its edge
    router.pointer(nodes, {r.max.x + 500.f, r.min.y - 500.f}, false);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_NEAR(picks[0].x, 0.1f, 1e-4f);
    EXPECT_NEAR(picks[0].y, 0.25f, 1e-4f);
    EXPECT_NEAR(picks[1].x, 0.9f, 1e-4f);
    EXPECT_NEAR(picks[1].y, 0.75f, 1e-4f);
    EXPECT_EQ(picks[2], Vec2(1.f, 1.f));
    EXPECT_EQ(cellClicks, 0) << "the cells are for keyboard and gamepad focus";
    router.moveFocus(nodes, +1);
    router.pressFocused();
    EXPECT_EQ(cellClicks, 1);
}

}  // namespace
}  // namespace sl
