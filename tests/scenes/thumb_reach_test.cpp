// Every screen of the game held in a thumb's reach on the smallest phone it is played on (640 x 360
// CSS pixels, drawn at 960 x 540): whatever can be pressed takes a fingertip's press over at least
// 44 points each way, reached everywhere over that area (nothing drawn on top, no neighbour's area
// in it), and no text is drawn smaller than 12 points.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/level_records.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/pick_area.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_areas.h"
#include "platform/ui/ui_atlas.h"
#include "platform/ui/ui_batch.h"
#include "platform/ui/ui_input.h"
#include "support/test_game.h"

namespace sl {
namespace {

constexpr float kThumbPoints = 44.f;
constexpr float kTextPoints = 12.f;

const UiAtlas& atlas() {
    static const std::unique_ptr<UiAtlas> a = [] {
        auto built = std::make_unique<UiAtlas>();
        built->build();
        return built;
    }();
    return *a;
}

// The small phone: 640 x 360 CSS pixels at ratio 2, drawn at the page's capped ratio 1.5; and a
// notched one (844 x 390 at 3, drawn at 1.5) held either way round, with the insets its browser
// reports: a notch's 47 points on each side and the home indicator's 21 below, or a camera hole's
// 40 points on one side only.
struct Phone {
    const char* name;
    UiScreen screen;
};
const Phone kPhones[] = {
    {"640x360", {{960.f, 540.f}, 1.5f, {}}},
    {"844x390 notched", {{1266.f, 585.f}, 1.5f, {70.5f, 70.5f, 0.f, 31.5f}}},
    {"844x390 camera hole", {{1266.f, 585.f}, 1.5f, {60.f, 0.f, 0.f, 0.f}}},
};

struct ScreenCase {
    const char* name;
    const char* scene;
    std::function<void(PrefsStore&)> setUp;
    std::function<void(test::Game&)> open;  // what the player does to get there
};

void settled(PrefsStore& p) {
    p.SetInt("ADD", 1);
    p.SetInt("TutStates", 16);
    p.SetInt("earn", 20000);
}

void press(test::Game& g, std::initializer_list<const char*> names, double wait = 1.0) {
    for (const char* n : names) {
        EXPECT_TRUE(g.click(n)) << n;
        g.run(wait);
    }
}

// A panel the game shows at a moment of play, shown straight away.
void showPanel(test::Game& g, const char* name) {
    GameObject* panel = g.e().FindIncludingInactive(name);
    ASSERT_NE(panel, nullptr) << name;
    panel->SetActive(true);
    g.run(1.0);
}

const ScreenCase kScreens[] = {
    {"main menu", "Main", settled, [](test::Game& g) { g.run(1.5); }},
    {"main menu, first run", "Main", [](PrefsStore& p) { p.SetInt("ADD", 1); },
     [](test::Game& g) { g.run(1.5); }},
    {"settings", "Main", settled, [](test::Game& g) { press(g, {"Setting"}); }},
    {"exit question", "Main", settled, [](test::Game& g) { press(g, {"Exit"}); }},
    {"free coins", "Main", settled, [](test::Game& g) { press(g, {"FreeCoins"}); }},
    {"shop", "Main", settled, [](test::Game& g) { press(g, {"BuyCoins"}); }},
    {"store sheet", "Main", settled,
     [](test::Game& g) {
         press(g, {"BuyCoins", "buyCoin_4"});
     }},
    {"sign-in sheet", "Main", settled, [](test::Game& g) { press(g, {"SignIn"}); }},
    {"garage", "Main", settled, [](test::Game& g) { press(g, {"Play"}); }},
    {"garage, a car to buy", "Main", settled,
     [](test::Game& g) {
         press(g, {"Play", "Car1"});
     }},
    {"garage, buying it", "Main", settled,
     [](test::Game& g) {
         press(g, {"Play", "Car1", "nextbtn"});
     }},
    {"upgrade", "Main", settled,
     [](test::Game& g) {
         press(g, {"Play", "Upgrade"});
     }},
    {"upgrade, the tutorial's hints", "Main", settled,
     [](test::Game& g) {
         press(g, {"Play", "Upgrade"});
         for (const char* hint : {"TutStates4", "TutStates6", "TutStates8"}) showPanel(g, hint);
     }},
    {"paint", "Main", settled,
     [](test::Game& g) {
         press(g, {"Play", "Upgrade", "PaintTab"});
     }},
    {"modes", "modeselection_Zell", settled, [](test::Game& g) { g.run(1.5); }},
    {"racing levels", "LevelSelction", settled, [](test::Game& g) { g.run(1.5); }},
    {"racing levels, first run", "LevelSelction",
     [](PrefsStore& p) {
         p.SetInt("ADD", 1);
         p.SetInt("TutStates", 5);
     },
     [](test::Game& g) { g.run(1.5); }},
    {"stunt levels", "LevelSelctionImpossibe", settled, [](test::Game& g) { g.run(1.5); }},
    {"racing levels with records", "LevelSelction",
     [](PrefsStore& p) {
         settled(p);
         p.SetInt("Unlock", 19);
         for (int level = 0; level < 20; ++level) recordLevelFinish(p, false, level, 61.25f + level * 7.f, 2);
     },
     [](test::Game& g) { g.run(1.5); }},
    {"level", "LevelsScene", settled, [](test::Game& g) { g.run(4.0); }},
    {"level, pause", "LevelsScene", settled,
     [](test::Game& g) {
         g.run(4.0);
         press(g, {"Paus"}, 3.5);
     }},
    {"level, crashed", "LevelsScene", settled,
     [](test::Game& g) {
         g.run(4.0);
         showPanel(g, "failPanel");
     }},
    {"level, finished", "LevelsScene", settled,
     [](test::Game& g) {
         g.run(4.0);
         showPanel(g, "completePanel");
     }},
    {"stunt level", "ImpossibleStunts", settled, [](test::Game& g) { g.run(4.0); }},
    {"free roam", "FreeMode", settled, [](test::Game& g) { g.run(2.0); }},
    {"free roam, pause", "FreeMode", settled,
     [](test::Game& g) {
         g.run(2.0);
         press(g, {"Paus"});
     }},
};

std::string pt(Vec2 size, float ppp) {
    std::ostringstream s;
    s << size.x / ppp << " x " << size.y / ppp << " pt";
    return s.str();
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

// What a press at `p` goes to: the pick area it lies in, else its button or slider.
const GameObject* pressedAt(const std::vector<UiNode>& nodes, Vec2 p) {
    const UiNode* hit = UiInputRouter::hit(nodes, p);
    const GameObject* pressed = nullptr;
    for (GameObject* o = hit ? hit->object : nullptr; o; o = o->parent()) {
        if (o->get<PickArea>()) return o;
        if (!pressed && (o->get<Button>() || o->get<Slider>())) pressed = o;
    }
    return pressed;
}

// A pressable node's area: big enough, and the node's all over (its centre, its edges and corners).
void expectInReach(const std::vector<UiNode>& nodes, const UiNode& n, float ppp, const std::string& where) {
    const std::string name = where + ": " + n.object->name();
    Vec2 size = n.hit.size();
    EXPECT_GE(size.x, kThumbPoints * ppp - 0.01f) << name << " takes presses over " << pt(size, ppp);
    EXPECT_GE(size.y, kThumbPoints * ppp - 0.01f) << name << " takes presses over " << pt(size, ppp);
    const ScreenRect in{n.hit.min + Vec2(1.f), n.hit.max - Vec2(1.f)};
    const Vec2 c = in.center();
    const Vec2 probes[] = {
        c,      {in.min.x, c.y}, {in.max.x, c.y},      {c.x, in.min.y},     {c.x, in.max.y},
        in.min, in.max,          {in.min.x, in.max.y}, {in.max.x, in.min.y}};
    for (Vec2 p : probes) {
        const UiNode* hit = UiInputRouter::hit(nodes, p);
        EXPECT_EQ(pressedAt(nodes, p), n.object)
            << name << " is not what a finger at (" << p.x << ", " << p.y
            << ") presses: " << (hit ? hit->object->name() : std::string("nothing"));
    }
}

void checkScreen(UiBatchBuilder& builder, test::Game& g, const Phone& phone, const char* screenName) {
    const UiScreen& screen = phone.screen;
    const std::string where = std::string(screenName) + " on " + phone.name;
    std::vector<UiNode> nodes;
    collectUi(g.e(), screen, nodes);
    const float ppp = screen.pixelsPerPoint;
    int pressables = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const UiNode& n = nodes[i];
        // What is scrolled out of view, or a part of the way, is the strip's to bring in first.
        const ScreenRect view = n.clipped ? n.clip : screen.rect();
        if (!inside(n.rect, view) || !inside(n.rect, screen.rect())) continue;
        if (takesPress(*n.object) && !outOfReach(nodes, i)) {
            expectInReach(nodes, n, ppp, where);
            ++pressables;
            // Nothing anchored to the screen's edge sits in a notch.
            EXPECT_TRUE(inside(n.rect, screen.safeRect()))
                << where << ": " << n.object->name() << " is in a notch";
        }
        if (const Text* t = n.object->get<Text>(); t && t->enabled() && !t->text.empty()) {
            UiBatchBuilder::FittedText f = builder.fit(n, *t);
            EXPECT_GE(f.px / ppp, kTextPoints - 0.01f) << where << ": " << n.object->name() << " \""
                                                       << t->text << "\" is drawn at " << f.px / ppp << " pt";
            EXPECT_TRUE(f.fits) << where << ": " << n.object->name() << " \"" << t->text << "\" spills";
        }
    }
    EXPECT_GT(pressables, 0) << where << " has nothing to press";
}

TEST(ThumbReach, EveryPressableTakesAFingertipAndEveryTextIsReadableOnSmallAndNotchedPhones) {
    UiBatchBuilder builder(atlas());
    for (const ScreenCase& c : kScreens) {
        test::Game g("Splash");
        c.setUp(g.prefs());
        g.e().scenes().LoadScene(c.scene);
        g.run(2.0 / 60.0);
        c.open(g);
        for (const Phone& phone : kPhones) checkScreen(builder, g, phone, c.name);
    }
}

}  // namespace
}  // namespace sl
