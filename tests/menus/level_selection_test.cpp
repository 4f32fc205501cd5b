#include "menus/level_selection.h"

#include <gtest/gtest.h>

#include "core/across_scenes.h"
#include "menus/menu_test_support.h"
#include "menus/mode_selection.h"
#include "support/screen_layout.h"

namespace sl::test {
namespace {

// Tells whether a level can be pressed and, on the way, checks that its lock is visible exactly
// when the button is disabled. Both objects must exist for that level.
bool levelOpen(MainMenu& s, int level) {
    GameObject* lock = s.e().FindIncludingInactive("Lock" + std::to_string(level));
    Button* b = s.e().FindIncludingInactive("Level" + std::to_string(level))->get<Button>();
    EXPECT_EQ(lock->activeSelf(), !b->interactable) << level;
    return b->interactable;
}

TEST(LevelSelection, AFreshStoreOpensLevelOneOfEachModeAtPositionZero) {
    for (const char* scene : {"LevelSelction", "LevelSelctionImpossibe"}) {
        MainMenu s = MainMenu::on(scene);
        EXPECT_TRUE(levelOpen(s, 1)) << scene;
        for (int level = 2; level <= 20; ++level) EXPECT_FALSE(levelOpen(s, level)) << scene << level;
        EXPECT_EQ(s.prefs().GetInt("Unlock"), 0);
        // The type shows that a float was actually written, which reading a value of 0 could not
        // tell apart from a missing key. The check runs for both scenes, so opening either list
        // leaves this key behind.
        EXPECT_EQ(s.prefs().typeOf("ContainerPos1"), PrefsStore::Type::Float);
        EXPECT_EQ(s.e().FindObjectOfType<levelselection_Zell>()->container->anchoredX, 0.f);
    }
}

TEST(LevelSelection, EachModeReadsItsOwnUnlockValueAndListPosition) {
    auto setUp = [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 0);
        p.SetFloat("ContainerPos", -2204.f);
        p.SetFloat("ContainerPos1", -178.f);
        p.SetInt("Unlock", 19);
        p.SetInt("Unlock1", 3);
    };
    MainMenu first = MainMenu::on("LevelSelction", setUp);
    // The stored value is the index of the last open level, so 19 opens all 20 cards. For the
    // other mode 3 opens levels 1 to 4, which is the level <= 4 below.
    for (int level = 1; level <= 20; ++level) EXPECT_TRUE(levelOpen(first, level)) << level;
    EXPECT_EQ(first.e().FindObjectOfType<levelselection_Zell>()->container->anchoredX, -2204.f);
    MainMenu stunt = MainMenu::on("LevelSelctionImpossibe", setUp);
    for (int level = 1; level <= 20; ++level) EXPECT_EQ(levelOpen(stunt, level), level <= 4) << level;
    EXPECT_EQ(stunt.e().FindObjectOfType<levelselection_Zell>()->container->anchoredX, -178.f);
}

TEST(LevelSelection, AllTwentyCardsAreInViewAtEveryStoredListPosition) {
    // The level screen stores a list position per finished level; whichever it is, every card shows
    // whole, finger-sized, clear of the others and of the banner strip.
    for (float position : {0.f, -2204.f, -6287.f}) {
        MainMenu s =
            MainMenu::on("LevelSelction", [&](PrefsStore& p) { p.SetFloat("ContainerPos", position); });
        // Each stored position is laid out on each phone screen, because a card may fit on one
        // shape and be cut off on another.
        for (Vec2 screen : phoneScreens()) {
            ScreenLayout layout(s.e(), screen);
            ScreenRect view{Vec2(0.f), screen};
            std::vector<ScreenRect> cards;
            for (int level = 1; level <= 20; ++level) {
                auto r = layout.rect("Level" + std::to_string(level));
                ASSERT_TRUE(r) << level;
                EXPECT_TRUE(inside(*r, view)) << position << " " << screen.x << " " << level;
                EXPECT_FALSE(overlaps(*r, layout.bannerStrip())) << screen.x << " " << level;
                // Dividing by the layout scale turns pixels back into design units, so the minimum
                // means the same on all screens: 240 pixels at scale 2 count as 120.
                EXPECT_GE(r->size().y / layout.node("Level1")->scale, 120.f) << screen.x;
                // Comparing with the cards already placed covers each pair once.
                for (const ScreenRect& other : cards) EXPECT_FALSE(overlaps(*r, other)) << level;
                cards.push_back(*r);
            }
        }
    }
}

TEST(LevelSelection, CardsShowEachLevelsBestStarsAndTimeInItsOwnMode) {
    MainMenu s = MainMenu::on("LevelSelctionImpossibe", [](PrefsStore& p) {
        // Index 3 belongs to card 4. Two stars light star objects 0 and 1 and leave 2 dark, and
        // 45.26 s is shown rounded to a tenth. The records under the other mode's keys have index
        // 0, so card 1 would show them if the modes were mixed up.
        p.SetInt("BestStarsStunt3", 2);
        p.SetFloat("BestTimeStunt3", 45.26f);
        p.SetInt("BestStars0", 3);  // the other mode's record
        p.SetFloat("BestTime0", 30.f);
    });
    EXPECT_TRUE(s.active("LevelStar4_0"));
    EXPECT_TRUE(s.active("LevelStar4_1"));
    EXPECT_FALSE(s.active("LevelStar4_2"));
    EXPECT_EQ(s.text("LevelBest4"), "0:45.3");
    EXPECT_TRUE(s.active("LevelBest4"));
    EXPECT_FALSE(s.active("LevelStar1_0"));
    EXPECT_FALSE(s.active("LevelBest1"));
}

TEST(LevelSelection, OpeningWritesTheRunsSelectedLevelAndAPressLoadsTheLevel) {
    MainMenu s = MainMenu::on("LevelSelctionImpossibe", [](PrefsStore& p) {
        AcrossScenes::selectedLevel = 5;  // as "Next" leaves it in this run
        p.SetInt("SelectedLevel", 0);
        p.SetInt("SelectedLevel1", 9);
        p.SetInt("Unlock1", 5);
    });
    EXPECT_EQ(s.prefs().GetInt("SelectedLevel1"), 5);
    EXPECT_EQ(s.prefs().GetInt("SelectedLevel"), 0);
    ASSERT_TRUE(s.click("Level4"));
    EXPECT_EQ(s.prefs().GetInt("SelectedLevel1"), 3);
    EXPECT_TRUE(s.active("loading"));
    s.run(2.9);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "LevelSelctionImpossibe");
    s.run(0.2);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "ImpossibleStunts");
    EXPECT_FALSE(s.click("Level7"));  // the new scene has no level list
}

TEST(LevelSelection, TheTutorialHintComesAtState5AndGoesWithAPress) {
    MainMenu s = MainMenu::on("LevelSelction", [](PrefsStore& p) { p.SetInt("TutStates", 5); });
    // The hint appears between 0.6 and 0.8 s after opening. The state moves on to 6 when it is
    // shown, and the press that hides it leaves the state alone.
    s.run(0.6);
    EXPECT_FALSE(s.active("Tutstates"));
    s.run(0.2);
    EXPECT_TRUE(s.active("Tutstates"));
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 6);
    ASSERT_TRUE(s.click("Level1"));
    EXPECT_FALSE(s.active("Tutstates"));
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 6);
}

TEST(ModeSelection, RacingModesWaitFourSecondsOfRealTimeEvenWhenTimeStands) {
    MainMenu s = MainMenu::on("modeselection_Zell");
    ASSERT_TRUE(s.click("LevelSelctionImpossibe"));
    EXPECT_TRUE(s.active("loading"));
    // With the time scale at 0 a wait in game time would never end, so reaching the next scene
    // shows that the 4 s are counted in real time.
    s.e().time().timeScale = 0.f;
    s.run(3.9);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "modeselection_Zell");
    s.run(0.2);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "LevelSelctionImpossibe");
}

TEST(ModeSelection, TheInterstitialWaitsForTheEndOfTheTutorial) {
    for (int state : {15, 16}) {
        // Ads are on in both rounds, so the tutorial state alone decides: 15 suppresses the
        // request and 16 lets it through.
        MainMenu s = MainMenu::on("modeselection_Zell", [&](PrefsStore& p) {
            p.SetInt("ADD", 1);
            p.SetInt("TutStates", state);
        });
        ASSERT_TRUE(s.click("LevelSelction"));
        EXPECT_EQ(s.traced("ShowSequence(1)"), state > 15 ? 1 : 0) << state;
    }
}

TEST(ModeSelection, FreeRoamLoadsBuildIndexFourAtOnceAndBackReturnsToTheMenu) {
    MainMenu s = MainMenu::on("modeselection_Zell");
    ASSERT_TRUE(s.click("FreeMode"));
    // Two frames suffice here, in contrast to the racing modes with their wait of about 4 s.
    s.run(1.0 / 30.0);
    EXPECT_EQ(s.e().scenes().activeSceneIndex(), 4);
    MainMenu again = MainMenu::on("modeselection_Zell", [](PrefsStore& p) {
        p.SetInt("Score", 0);
        p.SetInt("earn", 321);
    });
    EXPECT_EQ(again.text("upperlayerText0"), "321");
    ASSERT_TRUE(again.click("back"));
    again.run(1.0 / 30.0);
    EXPECT_EQ(again.e().scenes().activeSceneName(), "Main");
}

TEST(ModeSelection, TheTutorialHintComesAtState4AndGoesWithAMode) {
    MainMenu s = MainMenu::on("modeselection_Zell", [](PrefsStore& p) { p.SetInt("TutStates", 4); });
    s.run(1.1);
    EXPECT_TRUE(s.active("Tutstates"));
    // Showing the hint moves the state from 4 to 5, which is the value the level list waits for
    // before it shows its own hint.
    EXPECT_EQ(s.prefs().GetInt("TutStates"), 5);
    ASSERT_TRUE(s.click("LevelSelction"));
    EXPECT_FALSE(s.active("Tutstates"));
}

}  // namespace
}  // namespace sl::test
