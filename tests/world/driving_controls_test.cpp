#include "world/driving_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/ui/button.h"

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

}  // namespace
}  // namespace sl
