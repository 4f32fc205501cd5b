#include <gtest/gtest.h>

#include "gameplay/level_screen_fixture.h"

namespace sl {
namespace {

using test::LevelScreen;

// A level left in the middle of the tutorial (by "Home" or a game over) keeps the state; the next
// level shows that state's hint again at its moment.
TEST(LevelTutorial, ALevelLeftAtSevenOrEightKeepsTheStateAndTheNextLevelShowsItsHintAgain) {
    for (int state : {7, 8}) {
        SCOPED_TRACE(state);
        const char* hintName = state == 7 ? "tutState1" : "tutState2";
        {
            LevelScreen s("LevelsScene", [state](PrefsStore& p) { p.SetInt("TutStates", state); });
            s.run(3.2);
            s.car().OnTriggerEnter(s.zone("gameover"));
            s.run(3.2);
            EXPECT_TRUE(s.active("failPanel"));
            ASSERT_TRUE(s.click("Home"));
            s.run(0.1);
            EXPECT_EQ(s.prefs().GetInt("TutStates"), state);
        }
        LevelScreen next("LevelsScene", [state](PrefsStore& p) { p.SetInt("TutStates", state); });
        next.run(3.2);
        if (state == 7)
            next.car().OnTriggerEnter(next.zone("NOS"));
        else
            next.finishIn(30.f);
        EXPECT_TRUE(next.active(hintName));
        EXPECT_FLOAT_EQ(next.e().time().timeScale, 0.3f);
    }
}

}  // namespace
}  // namespace sl
