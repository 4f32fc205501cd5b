/*
 * Walks the main menu's tutorial by clicks and timed runs, checking after each step both the
 * number stored under "TutStates" and which of the hint objects TutStates0 to TutStates8 are
 * active. The two numbers are not the same: state 4 goes with hint 3, and state 11 with hint 4.
 * Tests that write a state into the store before the menu opens start in the middle of the
 * tutorial. Some hints come up at once after a click, others only after time has run.
 */
#include <gtest/gtest.h>

#include "menus/menu_test_support.h"

namespace sl::test {
namespace {

// Returns the indexes in ascending order, so a comparison with {4} also proves that no other hint
// is left on, and an empty vector that none is.
std::vector<int> shownHints(MainMenu& m) {
    std::vector<int> out;
    for (int i = 0; i < 9; ++i)
        if (m.active("TutStates" + std::to_string(i))) out.push_back(i);
    return out;
}

TEST(MainMenuTutorial, WelcomeThenPlayThenTheGarageConfirmation) {
    MainMenu m;
    m.run(0.4);
    EXPECT_FALSE(m.prefs().HasKey("TutStates"));
    m.run(0.2);
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 0);
    EXPECT_EQ(shownHints(m), std::vector<int>{0});
    // A slowed clock is set first so that the TutOK click can be seen to put it back to 1.
    m.e().time().timeScale = 0.3f;
    ASSERT_TRUE(m.click("TutOK"));
    EXPECT_EQ(m.e().time().timeScale, 1.f);
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 1);
    // The click itself stores 1; the step to 2 and hint 1 follow on their own within the next 0.1
    // second.
    m.run(0.1);
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 2);
    EXPECT_EQ(shownHints(m), std::vector<int>{1});
    ASSERT_TRUE(m.click("Play"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 4);
    EXPECT_EQ(shownHints(m), std::vector<int>{3});
    // Hiding a hint and advancing the state are separate effects: this click does the first and
    // leaves the state at 4.
    ASSERT_TRUE(m.click("racebtn"));
    EXPECT_TRUE(shownHints(m).empty());
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 4);
}

TEST(MainMenuTutorial, AStoredState2ShowsNoHintButPlayStillAdvances) {
    MainMenu m([](PrefsStore& p) { p.SetInt("TutStates", 2); });
    m.run(1.5);
    EXPECT_TRUE(shownHints(m).empty());
    ASSERT_TRUE(m.click("Play"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 4);
    EXPECT_EQ(shownHints(m), std::vector<int>{3});
}

TEST(MainMenuTutorial, TheUpgradeViewWalk) {
    MainMenu m([](PrefsStore& p) {
        p.SetInt("Score", 0);
        p.SetInt("earn", 5000);
        p.SetInt("TutStates", 10);
    });
    m.run(1.1);
    EXPECT_EQ(shownHints(m), std::vector<int>{2});
    ASSERT_TRUE(m.click("Upgrade"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 11);
    EXPECT_TRUE(shownHints(m).empty());
    // Hint 4 is delayed: the state is already 11 right after the click, but the hint needs up to
    // 0.6 seconds.
    m.run(0.6);
    EXPECT_EQ(shownHints(m), std::vector<int>{4});

    ASSERT_TRUE(m.click("speed"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 12);
    EXPECT_TRUE(shownHints(m).empty());
    m.run(0.25);
    EXPECT_EQ(shownHints(m), std::vector<int>{5});
    // The confirmation waits behind the UPGRADED notice, and comes out once it is closed.
    EXPECT_TRUE(m.active("upGradedPanel"));
    EXPECT_FALSE(m.active("TutStates5Card"));
    // Hint 5 is active but its card is not, so there is no button to press yet and click returns
    // false.
    EXPECT_FALSE(m.click("TutOK"));
    ASSERT_TRUE(m.click("UpgradedOk"));
    m.run(1.0 / 30.0);
    EXPECT_TRUE(m.active("TutStates5Card"));
    ASSERT_TRUE(m.click("TutOK"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 13);
    EXPECT_EQ(shownHints(m), std::vector<int>{6});

    // The second upgrade repeats the pattern of the first, with states 13, 14, 15 and hints 6, 7,
    // 8.
    ASSERT_TRUE(m.click("steering"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 14);
    m.run(0.25);
    EXPECT_EQ(shownHints(m), std::vector<int>{7});
    ASSERT_TRUE(m.click("UpgradedOk"));
    m.run(1.0 / 30.0);
    ASSERT_TRUE(m.click("TutOK"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 15);
    EXPECT_EQ(shownHints(m), std::vector<int>{8});

    ASSERT_TRUE(m.click("UpgradeExit"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 16);
    EXPECT_TRUE(shownHints(m).empty());
}

TEST(MainMenuTutorial, StateOkElsewhereOnlyHidesHintsAndFinishedShowsNone) {
    struct Case {
        int state;
        std::vector<int> shownAfter;
    };
    // As in the walk above, state 13 keeps hint 6 and state 15 keeps hint 8; state 7 has no hint
    // to show.
    const Case cases[] = {{7, {}}, {13, {6}}, {15, {8}}};
    for (const Case& c : cases) {
        MainMenu m([&](PrefsStore& p) { p.SetInt("TutStates", c.state); });
        // Hint 1 is switched on by hand to give StateOK something to hide; it is in none of the
        // expected lists.
        m.menu().TutStates[1]->SetActive(true);
        m.menu().StateOK();
        EXPECT_EQ(m.prefs().GetInt("TutStates"), c.state);
        EXPECT_EQ(shownHints(m), c.shownAfter) << c.state;
    }
    MainMenu done([](PrefsStore& p) { p.SetInt("TutStates", 16); });
    done.run(1.5);
    ASSERT_TRUE(done.click("Upgrade"));
    done.run(1.0);
    EXPECT_TRUE(shownHints(done).empty());
}

TEST(MainMenuTutorial, OnlyCar0sFirstStepsMoveTheTutorial) {
    MainMenu m([](PrefsStore& p) {
        p.SetInt("Score", 0);
        p.SetInt("earn", 5000);
        p.SetInt("TutStates", 11);
        p.SetInt("UnlockVehical1", 1);
        // With car 1 selected, the same speed click that took state 11 to 12 in the walk must
        // leave it at 11.
        p.SetInt("vehical", 1);
    });
    ASSERT_TRUE(m.click("Upgrade"));
    ASSERT_TRUE(m.click("speed"));
    EXPECT_EQ(m.prefs().GetInt("TutStates"), 11);
    m.run(0.6);
    EXPECT_EQ(shownHints(m), std::vector<int>{4});  // still waiting for car 0's step
}

}  // namespace
}  // namespace sl::test
