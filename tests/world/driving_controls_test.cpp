#include "world/driving_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace sl {
namespace {

TEST(DrivingControlsCanvas, ShowsTheControlsOfTheSteeringMode) {
    struct Case {
        std::string mode;
        bool tilt, wheel;
        std::vector<std::string> shown, hidden;
    };
    std::vector<Case> cases = {
        {"buttons",
         false,
         false,
         {"LeftButton", "AcceleratorPedal", "BrakePedal"},
         {"SteeringWheel", "TiltThrottle"}},
        {"wheel", false, true, {"SteeringWheel", "AcceleratorPedal"}, {"LeftButton", "TiltThrottle"}},
        {"tilt",
         true,
         false,
         {"TiltThrottle", "TiltBrake"},
         {"LeftButton", "SteeringWheel", "AcceleratorPedal"}},
    };
    for (const Case& c : cases) {
        EngineHost e;
        SteeringSettings::useAccelerometer = c.tilt;
        SteeringSettings::useSteeringWheel = c.wheel;
        GameObject& canvas = buildDrivingControlsCanvas(e);
        e.Frame(1.0 / 60.0);
        EXPECT_EQ(e.FindWithTag("DrivingControlsCanvas"), &canvas);
        for (auto& n : c.shown) EXPECT_NE(e.Find(n), nullptr) << c.mode << ": " << n;
        for (auto& n : c.hidden) EXPECT_EQ(e.Find(n), nullptr) << c.mode << ": " << n;
    }
}

TEST(DrivingControlsCanvas, PadsHoldTheirControlsAndTheWheelSpringsBack) {
    EngineHost e;
    SteeringSettings::useSteeringWheel = true;
    GameObject& canvas = buildDrivingControlsCanvas(e);
    DrivingControls& controls = *canvas.get<DrivingControls>();
    e.Frame(1.0 / 60.0);
    Button& pedal = *e.Find("AcceleratorPedal")->get<Button>();
    pedal.pointerDown();
    EXPECT_TRUE(controls.throttleHeld);
    pedal.pointerUp(false);
    EXPECT_FALSE(controls.throttleHeld);

    Button& wheel = *e.Find("SteeringWheel")->get<Button>();
    e.input().setMouse({400, 100}, true, 0.f);
    wheel.pointerDown();
    e.input().setMouse({475, 100}, true, 0.f);
    e.Frame(1.0 / 60.0);
    EXPECT_NEAR(controls.wheel, 0.5f, 1e-4f);  // half of the travel to the right
    wheel.pointerUp(true);
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);
    EXPECT_EQ(controls.wheel, 0.f);

    pedal.pointerDown();
    canvas.SetActive(false);  // hiding the controls lets go of everything held
    EXPECT_FALSE(controls.throttleHeld);
}

// The thumb on the arrows, as the frame routes it (touches on a phone or the SDL window; the mouse
// on a desktop): sliding from one driving button onto another switches to it, off all of them lets go.
TEST(DrivingControlsCanvas, AThumbSlidingBetweenTheDrivingButtonsSwitchesToTheOneUnderIt) {
    const Vec2 screen{1280.f, 720.f};
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "touch");
        EngineHost e;
        SteeringSettings::useAccelerometer = false;
        SteeringSettings::useSteeringWheel = false;
        UiSystem& ui = e.addSystem(std::make_unique<UiSystem>());
        ui.screenSize = screen;
        DrivingControls& controls = *buildDrivingControlsCanvas(e).get<DrivingControls>();
        e.Frame(1.0 / 60.0);
        std::vector<UiNode> nodes;
        collectUi(e, screen, nodes);
        auto centre = [&nodes](const char* name) {
            for (const UiNode& n : nodes)
                if (n.object->name() == name) return (n.rect.min + n.rect.max) * 0.5f;
            ADD_FAILURE() << name;
            return Vec2(0.f);
        };
        const Vec2 left = centre("LeftButton"), right = centre("RightButton"), brake = centre("BrakePedal");
        auto finger = [&](Vec2 p, TouchPhase phase) {
            if (mouse)
                e.input().setMouse(p, phase != TouchPhase::Ended, 0.f);
            else
                e.input().setTouches({Touch{3, phase, p, Vec2(0.f)}});
            e.Frame(1.0 / 60.0);
        };
        finger(left, TouchPhase::Began);
        EXPECT_TRUE(controls.leftHeld);
        finger((left + right) * 0.5f, TouchPhase::Moved);  // between the two: neither
        EXPECT_FALSE(controls.leftHeld);
        EXPECT_FALSE(controls.rightHeld);
        finger(right, TouchPhase::Moved);
        EXPECT_FALSE(controls.leftHeld);
        EXPECT_TRUE(controls.rightHeld);
        finger(right, TouchPhase::Stationary);
        EXPECT_TRUE(controls.rightHeld);
        finger(brake, TouchPhase::Moved);
        EXPECT_FALSE(controls.rightHeld);
        EXPECT_TRUE(controls.brakeHeld);
        finger(right + Vec2(0.f, 400.f), TouchPhase::Moved);  // up into the road: off every button
        EXPECT_FALSE(controls.brakeHeld);
        EXPECT_FALSE(controls.rightHeld);
        finger(right + Vec2(0.f, 400.f), TouchPhase::Ended);
    }
}

}  // namespace
}  // namespace sl
