#include "app/automation/script_driver.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "support/test_game.h"

namespace sl {
namespace {

struct ScriptRun {
    int exitCode;
    std::string output;
};

// Plays `script` against a small scene with a button, a hidden panel and a label.
ScriptRun play(const std::string& script) {
    EngineHost e;
    e.scenes().Register("Menu", [](Engine& en) {
        GameObject& play = en.CreateObject("Play");
        Button& b = play.add<Button>();
        Engine* owner = &en;
        b.onClick.add([owner] { owner->trace().record("Pressed"); });
        GameObject& locked = en.CreateObject("Locked");
        locked.add<Button>().interactable = false;
        en.CreateObject("Panel").SetActive(false);
        en.CreateObject("Title").add<Text>("Level : 1");
    });
    e.StartWith(0);
    ScriptDriver d(e, 1.0 / 60);
    d.load(script);
    testing::internal::CaptureStdout();
    while (d.beforeFrame()) e.Frame(1.0 / 60);
    return {d.exitCode(), testing::internal::GetCapturedStdout()};
}

TEST(ScriptDriver, PassingScriptsCountTheirExpectations) {
    // The script also covers two finer points: a float expectation accepts a small difference
    // (0.50001 for 0.5), and a string value runs to the end of its line, spaces included.
    ScriptRun r = play(
        "# a comment line\n"
        "expect scene Menu\n"
        "expect text Title Level : 1\n"
        "click Play\n"
        "expect called Pressed 1\n"
        "expect not-called Other\n"
        "expect active Play\n"
        "expect inactive Panel\n"
        "pref set earn int 400\n"
        "pref set Music float 0.5\n"
        "pref set speedText0 string 210 - 215\n"
        "expect pref earn 400\n"
        "expect pref Music 0.50001\n"
        "expect pref speedText0 210 - 215\n"
        "pref del earn\n"
        "expect pref earn absent\n"
        "trace clear\n"
        "expect not-called Pressed\n"
        "wait 1.5\n"
        "expect timescale 1\n");
    EXPECT_EQ(r.exitCode, 0);
    // Twelve is the number of expect lines; the click, pref, trace and wait commands are not
    // counted.
    EXPECT_NE(r.output.find("12 passed, 0 failed"), std::string::npos) << r.output;
}

TEST(ScriptDriver, StopsAtTheFirstFailureWithItsLineNumber) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"expect scene Menu\n\nexpect scene Main\nexpect scene Menu\n", "FAIL line 3: scene is \"Menu\""},
        {"click Locked\n", "FAIL line 1: no active, pressable button named \"Locked\""},
        {"click Panel\n", "FAIL line 1: no active, pressable button"},
        {"expect pref earn 5\n", "FAIL line 1: earn is absent"},
        {"click Play\nexpect called Pressed 2\n", "FAIL line 2: Pressed was called 1 times, expected 2"},
        {"expect inactive Nothing\n", "FAIL line 1: no object named \"Nothing\""},
        {"fly away\n", "FAIL line 1: unknown command \"fly\""},
        {"pref set earn int lots\n", "FAIL line 1: not an int"},
    };
    for (const Case& c : cases) {
        ScriptRun r = play(c.script);
        EXPECT_EQ(r.exitCode, 1) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST(ScriptDriver, WaitsAdvanceRealTimeInFramesAndHoldReleasesItsControl) {
    EngineHost e;
    e.scenes().Register("S", [](Engine&) {});
    e.StartWith(0);
    ScriptDriver d(e, 1.0 / 60);
    d.load("hold throttle 0.5\nwait 2\n");
    bool heldSeen = false;
    while (d.beforeFrame()) {
        heldSeen |= e.input().control(DrivingControl::Throttle);
        e.Frame(1.0 / 60);
    }
    EXPECT_TRUE(heldSeen);
    EXPECT_FALSE(e.input().control(DrivingControl::Throttle));
    EXPECT_EQ(e.time().frameCount, 150u);
    EXPECT_NEAR(e.time().realtimeSinceStartup, 2.5, 1e-6);
}

TEST(ScriptDriver, ClockSetRunsOnWithRealTime) {
    EngineHost e;
    e.scenes().Register("S", [](Engine&) {});
    e.StartWith(0);
    ScriptDriver d(e, 1.0 / 60);
    d.load("clock set 2026-02-28 23:59:59\nwait 2\n");
    while (d.beforeFrame()) e.Frame(1.0 / 60);
    EXPECT_EQ(e.device().localNow().str(), "2026-03-01 00:00:01");
}

}  // namespace
}  // namespace sl
