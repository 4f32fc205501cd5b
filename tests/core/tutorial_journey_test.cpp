#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/automation/script_driver.h"
#include "app/game_setup.h"
#include "support/test_game.h"

namespace sl {
namespace {

// The scripted journey again in-process, so its end state can be read: the tutorial is finished and
// every hint of the main menu is down.
TEST(TutorialJourney, AFreshPlayerIsWalkedToTheEnd) {
    std::ifstream in(std::string(STUNTLINE_SOURCE_DIR) + "/tests/scripts/tutorial_journey.script");
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    test::TempDir dir;
    test::Game g("Splash", dir.str());
    ScriptDriver d(g.e(), 1.0 / 60);
    addPlatformCommands(d);
    d.load(text.str());
    testing::internal::CaptureStdout();
    while (d.beforeFrame()) g.e().Frame(1.0 / 60);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(d.exitCode(), 0) << out;
    EXPECT_EQ(g.prefs().GetInt("TutStates"), 16);
    EXPECT_EQ(g.prefs().GetInt("Unlock"), 1);
    EXPECT_EQ(g.prefs().GetInt("speedCount00"), 1);
    EXPECT_EQ(g.prefs().GetInt("steeringCount00"), 1);
}

}  // namespace
}  // namespace sl
