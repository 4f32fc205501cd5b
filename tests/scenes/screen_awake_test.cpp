// The screen stays on while the player drives a level or the open map, and may dim in the menus,
// while the game is paused and once a level is finished.
#include "platform/device/screen_awake.h"

#include <gtest/gtest.h>

#include "gameplay/level_screen_fixture.h"

namespace sl {
namespace {

TEST(ScreenAwake, OnWhileDrivingOffWhenPausedAndInTheMenus) {
    test::LevelScreen s;
    ScreenAwake& awake = s.e().addSystem(std::make_unique<ScreenAwake>());
    s.run(4.0);
    EXPECT_TRUE(awake.awake()) << "driving the level";
    ASSERT_TRUE(s.click("Paus"));
    s.run(3.5);
    EXPECT_FALSE(awake.awake()) << "paused";
    ASSERT_TRUE(s.click("Resume"));
    s.run(0.1);
    EXPECT_TRUE(awake.awake()) << "driving again";
    ASSERT_TRUE(s.click("Paus"));
    s.run(3.5);
    ASSERT_TRUE(s.click("Home"));
    s.run(1.0);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "Main");
    EXPECT_FALSE(awake.awake()) << "the main menu";
}

TEST(ScreenAwake, OffOnceTheLevelIsFinished) {
    test::LevelScreen s;
    ScreenAwake& awake = s.e().addSystem(std::make_unique<ScreenAwake>());
    s.run(4.0);
    ASSERT_TRUE(awake.awake());
    s.finishIn(30.f);
    EXPECT_TRUE(s.active("completePanel"));
    EXPECT_FALSE(awake.awake()) << "the claim panel is a menu";
}

TEST(ScreenAwake, OnInTheOpenMapUntilPaused) {
    test::Game g("FreeMode");
    ScreenAwake& awake = g.e().addSystem(std::make_unique<ScreenAwake>());
    g.run(2.0);
    EXPECT_TRUE(awake.awake());
    ASSERT_TRUE(g.click("Paus"));
    g.run(0.1);
    EXPECT_FALSE(awake.awake());
    ASSERT_TRUE(g.click("Resume"));
    g.run(0.1);
    EXPECT_TRUE(awake.awake());
}

}  // namespace
}  // namespace sl
