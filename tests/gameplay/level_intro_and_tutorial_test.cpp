#include <gtest/gtest.h>

#include <functional>

#include "gameplay/level_hud.h"
#include "gameplay/level_screen_fixture.h"
#include "gameplay/scene_camera_rotator.h"
#include "platform/render/render_components.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace sl {
namespace {

using test::LevelScreen;

// Looks at the Camera component and not at its object, since the component can be off while the
// object stays active.
bool chaseCameraOn(LevelScreen& s) {
    return s.c->drivingCamera->get<Camera>()->enabled();
}

TEST(LevelIntro, HandsOverToTheDrivingControlsAfterItsThreeSeconds) {
    LevelScreen s;
    s.run(0.05);
    EXPECT_FALSE(s.active("DrivingControls"));
    EXPECT_FALSE(chaseCameraOn(s));
    s.run(1.0);
    EXPECT_LT(s.e().Find("IntroFade")->get<Image>()->color.a, 0.05f);  // faded out within the first second
    // The total is now 2.95 s, still inside the intro. The next 0.1 s passes the three-second mark
    // at which camera and controls change over.
    s.run(1.9);
    EXPECT_TRUE(s.active("SceneCameraRotator"));
    EXPECT_FALSE(s.active("DrivingControls"));
    s.run(0.1);
    EXPECT_FALSE(s.active("SceneCameraRotator"));
    EXPECT_TRUE(s.active("DrivingControls"));
    EXPECT_TRUE(chaseCameraOn(s));
    EXPECT_FALSE(s.active("tutState0"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
}

// A throttle held from early in the countdown, by each way the game reads one: the car waits at the
// line until the hand-over, then drives off.
TEST(LevelIntro, TheCarHoldsAtTheLineUntilTheHandOverWhateverHoldsTheThrottle) {
    struct Case {
        const char* input;
        std::function<void(Input&, bool)> hold;
    };
    const Case cases[] = {
        {"keyboard", [](Input& in, bool on) { in.setKey(Key::Up, on); }},
        {"gamepad", [](Input& in, bool on) { in.setControl(DrivingControl::Throttle, on); }},
        {"script", [](Input& in, bool on) { in.setScriptControl(DrivingControl::Throttle, on); }},
        {"autopilot", [](Input& in, bool on) { in.setAutopilot(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        LevelScreen s;
        s.run(0.5);
        Vec3 start = s.c->car->transform().position();
        c.hold(s.e().input(), true);
        s.run(2.45);
        ASSERT_TRUE(s.active("SceneCameraRotator"));
        EXPECT_LT(std::abs(s.vehicle().speedKmh()), 1.f);
        EXPECT_LT(glm::length(s.c->car->transform().position() - start), 0.2f);
        EXPECT_GT(s.vehicle().throttleInput(), 0.5f);  // read all along
        s.run(1.5);
        EXPECT_FALSE(s.active("SceneCameraRotator"));
        EXPECT_GT(s.vehicle().speedKmh(), 15.f);
    }
}

// A new player's first level: throttle, nitro, claim and "Next" each move the tutorial on.
TEST(LevelTutorial, TheFirstLevelWalksFromStateSixToTen) {
    // The callback stores the tutorial state the level is to start with.
    LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("TutStates", 6); });
    s.run(3.05);
    EXPECT_TRUE(s.active("tutState0"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.3f);

    s.vehicle().onDrivingStep.raise(0.05f);  // a light touch is not yet driving
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 6);
    // The threshold for driving lies somewhere between the 0.05 that was ignored and this 0.5.
    s.vehicle().onDrivingStep.raise(0.5f);
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 7);
    EXPECT_FALSE(s.active("tutState0"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);

    // Picking up the nitro opens the next hint only because the tutorial has reached state 7.
    // Using it with the button then closes the hint.
    s.car().OnTriggerEnter(s.zone("NOS"));
    EXPECT_TRUE(s.active("tutState1"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.3f);
    s.run(0.05);
    ASSERT_TRUE(s.click("NOS"));
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 8);
    EXPECT_FALSE(s.active("tutState1"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);

    s.finishIn(30.f);
    EXPECT_TRUE(s.active("tutState2"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.3f);
    ASSERT_TRUE(s.click("Claim"));
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 9);
    EXPECT_FALSE(s.active("tutState2"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    // The hint for "Next" does not come with the claim itself but has appeared 1.1 s later.
    s.run(1.1);
    EXPECT_TRUE(s.active("tutState3"));
    ASSERT_TRUE(s.click("Next"));
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 10);
}

TEST(LevelTutorial, ThrottleDuringTheIntroSkipsTheDriveHint) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("TutStates", 6); });
    s.run(1.0);
    s.e().input().setScriptControl(DrivingControl::Throttle, true);  // the car waits, the press counts
    s.run(0.1);
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 7);
    s.e().input().setScriptControl(DrivingControl::Throttle, false);
    s.run(2.4);
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 7);
    EXPECT_FALSE(s.active("tutState0"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
}

TEST(LevelTutorial, AFinishedTutorialGatesTheClaimPanelAd) {
    // The ad setting is the same in both rounds, so the tutorial state alone decides whether the
    // ad appears: not at 15, but at 16.
    for (int state : {15, 16}) {
        LevelScreen s("LevelsScene", [&](PrefsStore& p) {
            p.SetInt("TutStates", state);
            p.SetInt("ADD", 1);
        });
        s.finishIn(30.f);
        EXPECT_EQ(s.e().trace().contains("ShowSequence(2)"), state == 16) << state;
    }
}

TEST(LevelSteering, TheButtonsSwitchModeAndARestartKeepsTheWheel) {
    LevelScreen s;
    ASSERT_TRUE(s.click("Steering"));
    EXPECT_EQ(s.prefs().GetInt("CarControl"), 3);
    EXPECT_TRUE(SteeringSettings::useSteeringWheel.get());
    // The button of the mode in use is hidden, so only the other modes can be chosen.
    EXPECT_FALSE(s.active("Steering"));
    ASSERT_TRUE(s.click("Paus"));
    // The pause panel takes three seconds to open, and its Restart button is needed next.
    s.run(3.1);
    ASSERT_TRUE(s.click("Restart"));
    s.run(0.05);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "LevelsScene");
    // The steering settings are shared by the whole program and must come through the reload of
    // the scene unchanged.
    EXPECT_TRUE(SteeringSettings::useSteeringWheel.get());
    EXPECT_TRUE(s.click("Tilday"));  // the scene's own buttons are back
    EXPECT_EQ(s.prefs().GetInt("CarControl"), 1);
    EXPECT_TRUE(SteeringSettings::useAccelerometer.get());
    EXPECT_FALSE(SteeringSettings::useSteeringWheel.get());
    EXPECT_FALSE(s.active("Tilday"));
    EXPECT_FALSE(s.active("Steering"));
    ASSERT_TRUE(s.click("LRbtn"));
    EXPECT_EQ(s.prefs().GetInt("CarControl"), 0);
    EXPECT_FALSE(SteeringSettings::useAccelerometer.get());
    EXPECT_TRUE(s.active("Tilday"));
    EXPECT_FALSE(s.active("LRbtn"));
}

TEST(LevelHudKeys, TheBackKeyPausesAndResumes) {
    LevelScreen s;
    s.run(3.1);
    LevelHud& hud = *s.e().Find("Hud")->get<LevelHud>();
    // The key is released first so that the second call counts as a new press even though the key
    // was left down. Update is called by hand so the HUD handles the press at once.
    auto back = [&] {
        s.e().input().setKey(Key::Escape, false);
        s.e().input().setKey(Key::Escape, true);
        hud.Update();
    };
    back();
    // Pausing goes through the three-second wait, while resuming takes effect at once, so only the
    // first press needs a run after it.
    s.run(3.1);
    ASSERT_TRUE(s.active("pausPanel"));
    back();
    EXPECT_FALSE(s.active("pausPanel"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
}

TEST(LevelSteering, EachModeShowsItsOwnOnScreenSteering) {
    const struct {
        const char* button;
        bool arrows, wheel;
    } cases[] = {{"Steering", false, true}, {"Tilday", false, false}, {"LRbtn", true, false}};
    // One screen goes through the modes in turn, so each mode must also remove the controls the
    // one before it had shown. Tilt shows neither arrows nor wheel.
    LevelScreen s;
    s.run(3.1);
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(s.click(c.button));
        s.run(0.05);
        EXPECT_EQ(s.active("LeftButton"), c.arrows);
        EXPECT_EQ(s.active("RightButton"), c.arrows);
        EXPECT_EQ(s.active("SteeringWheel"), c.wheel);
    }
}

}  // namespace
}  // namespace sl
