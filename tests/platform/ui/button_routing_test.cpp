#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_system.h"
#include "scenes/ui_kit.h"

namespace sl {
namespace {

// A canvas with two buttons side by side, each counting its clicks, presses and releases.
struct Menu {
    EngineHost e;
    GameObject* canvas = nullptr;
    Button* left = nullptr;
    Button* right = nullptr;
    std::vector<std::string> log;
    UiInputRouter router;
    // Refilled by each frame() and kept afterwards, so that moveFocus can work on the nodes last
    // collected.
    std::vector<UiNode> nodes;

    Menu() {
        canvas = &kit::canvas(e, "Canvas");
        left = &add("Left", {-200.f, 0.f});
        right = &add("Right", {200.f, 0.f});
    }
    Button& add(const std::string& name, Vec2 offset, GameObject* parent = nullptr) {
        Button& b =
            kit::button(parent ? *parent : *canvas, name, name, {Anchor::Center, offset, {200.f, 100.f}});
        // The name is captured by copy because the parameter may refer to a temporary that is gone
        // when the button fires. Capturing this ties the callbacks to the Menu's address, so a
        // Menu must stay where it was built.
        b.onClick.add([this, name] { log.push_back(name + ":click"); });
        b.onPress.add([this, name] { log.push_back(name + ":press"); });
        b.onRelease.add([this, name] { log.push_back(name + ":release"); });
        return b;
    }
    // held is a state, not an event: a press or release shows as a difference from the call
    // before.
    void frame(Vec2 p, bool held) {
        collectUi(e, {1280.f, 720.f}, nodes);
        router.pointer(nodes, p, held);
    }
    void tap(Vec2 down, Vec2 up) {
        frame(down, true);
        // The pointer travels while still held, so the router sees it at the new place before the
        // lift.
        frame(up, true);
        frame(up, false);
    }
};

// The canvas is 1280x720 with y counted up from the bottom, so its centre is (640, 360) and
// offsets of -200 and 200 put the buttons at x = 440 and 840. They reach 50 up and down, far from
// y = 650.
const Vec2 kLeft{440.f, 360.f}, kRight{840.f, 360.f}, kNowhere{640.f, 650.f};

TEST(ButtonRouting, PressRules) {
    struct Case {
        const char* name;
        Vec2 down, up;
        bool leftInteractable;
        // The release goes to the button that was pressed, wherever the pointer is lifted; the
        // click follows only if it is lifted over that same button.
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"press and release on the same button clicks",
         kLeft,
         kLeft,
         true,
         {"Left:press", "Left:release", "Left:click"}},
        {"release elsewhere does not click", kLeft, kNowhere, true, {"Left:press", "Left:release"}},
        {"release on another button clicks neither", kLeft, kRight, true, {"Left:press", "Left:release"}},
        {"a button that is not pressable ignores the pointer", kLeft, kLeft, false, {}},
        {"a press that starts elsewhere clicks nothing", kNowhere, kRight, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Menu m;
        m.left->interactable = c.leftInteractable;
        m.tap(c.down, c.up);
        EXPECT_EQ(m.log, c.expected);
    }
}

TEST(ButtonRouting, TheTopmostElementTakesThePointer) {
    Menu m;
    // A popup canvas drawn above: its button overlaps "Left"; its shade blocks the rest.
    GameObject& popup = kit::canvas(m.e, "Popup", 10);
    kit::panel(popup, "Shade", {Anchor::Stretch, Vec2(0.f), Vec2(0.f)}, kit::theme::kShade, 0.f);
    m.add("Ok", {-200.f, 0.f}, &popup);
    m.tap(kLeft, kLeft);
    // The shade has no callbacks, so a blocked tap shows as nothing logged for "Right".
    m.tap(kRight, kRight);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Ok:press", "Ok:release", "Ok:click"}));

    // Hiding the popup hands the pointer back to the menu beneath.
    popup.SetActive(false);
    m.log.clear();
    m.tap(kRight, kRight);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Right:press", "Right:release", "Right:click"}));
}

TEST(ButtonRouting, EachFingerHoldsItsOwnButton) {
    Menu m;
    // Plays one frame of touches. endPointersExcept ends the pointers whose ids are not listed, so
    // fingers going up are listed as well as those held. A lifted finger is reported at kNowhere
    // and so does not click, while one left out altogether ends at its last place and can click.
    auto fingers = [&m](std::vector<std::pair<int, Vec2>> held, std::vector<int> lifted = {}) {
        collectUi(m.e, {1280.f, 720.f}, m.nodes);
        std::vector<int> ids;
        for (auto& [id, p] : held) m.router.pointer(m.nodes, id, p, true), ids.push_back(id);
        for (int id : lifted) m.router.pointer(m.nodes, id, kNowhere, false), ids.push_back(id);
        m.router.endPointersExcept(m.nodes, ids);
    };
    // One thumb on the left button; the other comes down on the right one while it stays.
    fingers({{1, kLeft}});
    fingers({{1, kLeft}, {2, kRight}});
    EXPECT_TRUE(m.left->pressed());
    EXPECT_TRUE(m.right->pressed());
    // Lifting the second finger releases only its button.
    fingers({{1, kLeft}}, {2});
    EXPECT_TRUE(m.left->pressed());
    EXPECT_FALSE(m.right->pressed());
    // A finger that vanishes without a lift being seen is lifted where it was.
    fingers({});
    EXPECT_FALSE(m.left->pressed());
    EXPECT_EQ(m.log, (std::vector<std::string>{"Left:press", "Right:press", "Right:release", "Left:release",
                                               "Left:click"}));
}

// A thumb on the arrows: pressed on one hold control, the finger holds the one it slides onto and
// none while it is over none; a plain button keeps its press-and-release rule.
TEST(ButtonRouting, AThumbSlidingOverHoldControlsHoldsTheOneUnderIt) {
    Menu m;
    m.left->holdFollowsFinger = m.right->holdFollowsFinger = true;
    m.frame(kLeft, true);
    m.frame(kRight, true);
    EXPECT_FALSE(m.left->pressed());
    EXPECT_TRUE(m.right->pressed());
    m.frame(kNowhere, true);
    EXPECT_FALSE(m.right->pressed());
    m.frame(kLeft, true);
    EXPECT_TRUE(m.left->pressed());
    m.frame(kLeft, false);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Left:press", "Left:release", "Right:press", "Right:release",
                                               "Left:press", "Left:release", "Left:click"}));

    // A finger that came down elsewhere, or on a plain button, takes no hold control by sliding.
    m.log.clear();
    m.right->holdFollowsFinger = false;
    m.tap(kNowhere, kLeft);
    m.frame(kRight, true);
    m.frame(kLeft, true);
    m.frame(kLeft, false);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Right:press", "Right:release"}));
}

// A second thumb sliding onto a hold control the first one holds leaves it with the first.
TEST(ButtonRouting, AHoldControlHeldByOneFingerStaysWithIt) {
    Menu m;
    m.left->holdFollowsFinger = m.right->holdFollowsFinger = true;
    auto fingers = [&m](std::vector<std::pair<int, Vec2>> held) {
        collectUi(m.e, {1280.f, 720.f}, m.nodes);
        std::vector<int> ids;
        for (auto& [id, p] : held) m.router.pointer(m.nodes, id, p, true), ids.push_back(id);
        m.router.endPointersExcept(m.nodes, ids);
    };
    fingers({{1, kLeft}, {2, kRight}});
    fingers({{1, kLeft}, {2, kLeft}});
    fingers({{1, kLeft}, {2, kNowhere}});
    EXPECT_TRUE(m.left->pressed());
    EXPECT_FALSE(m.right->pressed());
}

TEST(ButtonRouting, HoverFollowsThePointerOverPressableButtons) {
    Menu m;
    m.frame(kLeft, false);
    EXPECT_TRUE(m.left->hovered);
    m.frame(kRight, false);
    EXPECT_FALSE(m.left->hovered);
    EXPECT_TRUE(m.right->hovered);
    m.right->interactable = false;
    // The pointer has not moved; the button loses its hover because it can no longer be pressed.
    m.frame(kRight, false);
    EXPECT_FALSE(m.right->hovered);
}

TEST(ButtonRouting, DraggingAStripCancelsThePressAndScrolls) {
    Menu m;
    GameObject& stripObject = kit::group(*m.canvas, "Strip", {Anchor::Bottom, {0.f, 100.f}, {1280.f, 200.f}});
    ScrollStrip& strip = stripObject.add<ScrollStrip>();
    strip.contentWidth = 3000.f;
    strip.viewWidth = 1280.f;
    m.add("Level1", {-400.f, 0.f}, &stripObject);
    // The strip's centre is at (640, 100), so a button 400 to the left of it is at x = 240.
    Vec2 onLevel{240.f, 100.f};
    m.frame(onLevel, true);
    m.frame(onLevel + Vec2(-60.f, 0.f), true);
    m.frame(onLevel + Vec2(-300.f, 0.f), true);
    m.frame(onLevel + Vec2(-300.f, 0.f), false);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Level1:press", "Level1:release"}));
    // The strip follows the whole 300 of the drag, including the part before the press was
    // cancelled. Content of 3000 in a view of 1280 leaves 1720 to scroll, so this is well inside
    // the range.
    EXPECT_FLOAT_EQ(strip.anchoredX, -300.f);
    // A drag never scrolls past either end.
    m.frame({1000.f, 100.f}, true);
    // -300 + 5000 would be 4700, so the strip stops at its start, 0.
    m.frame({1000.f + 5000.f, 100.f}, true);
    m.frame({6000.f, 100.f}, false);
    EXPECT_FLOAT_EQ(strip.anchoredX, 0.f);
}

TEST(ButtonRouting, SliderFollowsTheDrag) {
    Menu m;
    Slider& s = kit::slider(*m.canvas, "Volume", {Anchor::Top, {0.f, -100.f}, {400.f, 40.f}}, 0.f);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });
    // The slider is 400 wide around x = 640, so it runs from 440 to 840: (540 - 440) / 400 = 0.25.
    // The next point, 900, is 60 past the end and is held to 1.
    m.frame({540.f, 620.f}, true);  // a quarter along
    m.frame({900.f, 620.f}, true);  // past the end
    m.frame({900.f, 620.f}, false);
    // Two values for three frames: letting go at the same place reports nothing new.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(seen[1], 1.f);
}

TEST(ButtonRouting, KeyboardFocusCyclesPressableButtonsAndPresses) {
    Menu m;
    Button& locked = m.add("Locked", {0.f, -200.f});
    locked.interactable = false;
    // Moving the focus needs collected nodes, so one frame has to come first, with the pointer
    // away from the buttons.
    m.frame(kNowhere, false);
    m.router.moveFocus(m.nodes, +1);
    EXPECT_EQ(m.router.focused(), m.left);
    m.router.moveFocus(m.nodes, +1);
    EXPECT_EQ(m.router.focused(), m.right);
    m.router.moveFocus(m.nodes, +1);  // skips the locked one and wraps
    EXPECT_EQ(m.router.focused(), m.left);
    m.router.moveFocus(m.nodes, -1);
    EXPECT_EQ(m.router.focused(), m.right);
    // One call gives the full press, release and click, as a key has no place to be lifted
    // elsewhere.
    m.router.pressFocused();
    EXPECT_EQ(m.log, (std::vector<std::string>{"Right:press", "Right:release", "Right:click"}));
}

// Through the engine's frame: touches and focus keys reach the UI as it stands when they come, even
// after many frames in which nothing looked at it.
TEST(ButtonRouting, TheFrameRoutesTouchesAndFocusToTheUiOfThatFrame) {
    Menu m;
    // From here the system's own router does the work; the one in Menu stays idle.
    UiSystem& ui = m.e.addSystem(std::make_unique<UiSystem>());
    Button& later = m.add("Later", {0.f, -200.f});
    later.gameObject().SetActive(false);
    for (int i = 0; i < 10; ++i) m.e.Frame(1.0 / 60);
    // Shown only now, so nodes kept from the ten frames before would not hold it and the touch
    // would miss.
    later.gameObject().SetActive(true);
    auto touch = [&](Vec2 p, TouchPhase phase) {
        m.e.input().setTouches({Touch{0, phase, p, Vec2(0.f)}});
        m.e.Frame(1.0 / 60);
    };
    const Vec2 kLater{640.f, 160.f};
    touch(kLater, TouchPhase::Began);
    touch(kLater, TouchPhase::Ended);
    m.e.input().setTouches({});
    m.e.Frame(1.0 / 60);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Later:press", "Later:release", "Later:click"}));

    m.log.clear();
    // Hidden just before the step, so the focus must land on "Right"; with nodes from the frame
    // before it could still land on "Left".
    m.left->gameObject().SetActive(false);
    ui.queueFocusStep(+1);
    m.e.Frame(1.0 / 60);
    EXPECT_EQ(ui.router().focused(), m.right);
    ui.queueFocusPress();
    m.e.Frame(1.0 / 60);
    EXPECT_EQ(m.log, (std::vector<std::string>{"Right:press", "Right:release", "Right:click"}));
}

}  // namespace
}  // namespace sl
