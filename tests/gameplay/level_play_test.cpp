#include <gtest/gtest.h>

#include <limits>

#include "core/across_scenes.h"
#include "gameplay/level_awards.h"
#include "gameplay/level_screen_fixture.h"
#include "menus/level_selection.h"
#include "menus/loading_script.h"
#include "platform/engine/log.h"
#include "platform/packages/packages.h"
#include "platform/ui/text.h"
#include "scenes/level_scene_kit.h"
#include "services/reward_manager.h"
#include "world/track_builder.h"

namespace sl {
namespace {

using test::LevelScreen;

std::string text(LevelScreen& s, const std::string& name) {
    GameObject* o = s.e().FindIncludingInactive(name);
    return o && o->get<Text>() ? o->get<Text>()->text : "<none>";
}

TEST(LevelStart, SpawnsTheSelectedCarOnTheChosenLevelWithItsUpgrades) {
    // Upgrade keys end in the car's number, so vehical 3 takes its values from speed3, steering3
    // and accel3. The fixture's defaults for car 0 differ from these (speed0 is 100, not 110), so
    // reading the wrong car's keys would show.
    LevelScreen s("LevelsScene", [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 4);
        p.SetInt("vehical", 3);
        p.SetInt("speed3", 110);
        p.SetFloat("steering3", 34.f);
        p.SetInt("accel3", 21000);
    });
    ASSERT_TRUE(s.c && s.c->car);
    EXPECT_TRUE(s.c->levels[4]->activeSelf());
    for (int i = 0; i < 20; ++i) {
        if (i == 4) continue;
        EXPECT_FALSE(s.c->levels[static_cast<size_t>(i)]->activeSelf()) << i;
    }
    // Levels are stored from zero and shown from one: index 4 reads "Level : 5".
    EXPECT_EQ(text(s, "levelNumber"), "Level : 5");
    EXPECT_EQ(s.c->car->name(), "Car3");
    EXPECT_EQ(s.c->car->transform().position(), s.e().Find("SpawnPoint")->transform().position());
    EXPECT_EQ(s.vehicle().topSpeed(), 110.f);
    EXPECT_EQ(s.vehicle().maxSteeringAngle(), 34.f);
    EXPECT_EQ(s.vehicle().engineTorque(), 21000.f);
    EXPECT_TRUE(s.c->drivingCamera->activeSelf());
    EXPECT_NE(s.e().renderSettings().skybox, "dawn");  // the last sky is never drawn
    EXPECT_EQ(s.prefs().GetInt("LikePanel"), 1);
    EXPECT_EQ(s.prefs().GetInt("Next"), 1);
    EXPECT_EQ(s.prefs().GetInt("CivicUnlock"), 0);
    EXPECT_FALSE(s.active("NOS"));  // shown with the first nitro pickup
}

TEST(LevelStart, ASlotWithoutItsTrackFileStillGivesTheCarARoad) {
    // A mode whose track folder holds no files has one level, on the stand-in strip.
    AppOptions options;
    options.headless = true;
    auto e = createGameEngine(options);
    // The engine is built by hand here because the extra scene has to be registered before
    // startGame loads it by name.
    e->scenes().Register("EmptyLevels", [](Engine& en) {
        buildLevelScene(en, {"no-such-folder", "Empty", "music"});
    });
    e->prefs().SetInt("SelectedLevel1", 0);
    e->prefs().SetInt("TutStates", 16);
    ASSERT_TRUE(startGame(*e, "EmptyLevels"));
    auto* c = GamePlayController_Zell::instance.get();
    ASSERT_EQ(c->levels.size(), 1u);
    ASSERT_NE(c->levels[0]->findChild("SpawnPoint"), nullptr);
    ASSERT_NE(c->levels[0]->findChild("PlaceholderTrack"), nullptr);
    // Three seconds give the car time to drop and settle, or to fall well below the road if there
    // were none.
    test::advance(*e, 3.0);
    Vec3 at = c->car->transform().position();
    EXPECT_GT(at.y, -0.5f);  // resting on the road, not falling
    EXPECT_LT(at.y, 1.5f);
    // An up vector with y above 0.95 allows a tilt of about 18 degrees, so the car stands on its
    // wheels.
    EXPECT_GT(c->car->transform().up().y, 0.95f);
}

TEST(LevelStart, AnIndexWithoutASlotOrTemplateUsesTheNearestAndSaysSo) {
    // Capture goes on before the level is built, since both fallbacks are logged while the scene
    // starts, and it is switched off before the checks so that a failing one does not leave it on.
    log::setCapture(true);
    LevelScreen s("ImpossibleStunts", [](PrefsStore& p) {
        p.SetInt("SelectedLevel1", 27);
        p.SetInt("vehical", 12);
    });
    std::string logged = log::takeCaptured();
    log::setCapture(false);
    // Both indices fall back to the highest one there is: 27 becomes slot 19 of the 20 levels, and
    // car 12 becomes template 10.
    EXPECT_TRUE(s.c->levels[19]->activeSelf());
    EXPECT_EQ(text(s, "levelNumber"), "Level : 20");
    EXPECT_EQ(s.c->car->name(), "Car10");
    EXPECT_NE(logged.find("no level 27; using 19"), std::string::npos) << logged;
    EXPECT_NE(logged.find("no car template 12; using 10"), std::string::npos) << logged;
}

TEST(LevelFinish, GradesPaysUnlocksAndCountsUp) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 4);
        p.SetInt("Unlock", 4);
        p.SetInt("earn", 100);
    });
    s.finishIn(40.f);
    EXPECT_TRUE(s.active("completePanel"));
    EXPECT_EQ(text(s, "timetext"), "0 : 40");
    EXPECT_EQ(text(s, "cliamText0"), "1875");
    EXPECT_EQ(text(s, "cliamText1"), "3750");
    EXPECT_EQ(AcrossScenes::coins.get(), 1875);
    s.click("Claim");
    s.run(1.05);  // the completion step has run; the first star comes 0.3 s later
    EXPECT_EQ(s.prefs().GetInt("Unlock"), 5);
    EXPECT_EQ(s.prefs().GetInt("earn"), 1975);
    EXPECT_EQ(s.prefs().GetInt("TotalStars"), 3);
    EXPECT_EQ(s.prefs().GetInt("Score"), 300);
    EXPECT_FLOAT_EQ(s.prefs().GetFloat("ContainerPos"), -1546.f);
    EXPECT_FALSE(s.c->car->activeSelf());
    EXPECT_TRUE(s.active("onClaimActiveButtons"));
    EXPECT_FALSE(s.active("hideClaimButton"));
    EXPECT_FALSE(s.active("Star1"));
    s.run(0.3);
    EXPECT_TRUE(s.active("Star1"));
    EXPECT_FALSE(s.active("Star2"));
    s.run(1.2);
    EXPECT_TRUE(s.active("Star2"));
    EXPECT_FALSE(s.active("Star3"));
    s.run(0.8);
    EXPECT_TRUE(s.active("Star3"));
    s.run(5.0);  // the counters have run out and end on the true values
    EXPECT_EQ(text(s, "coinsText"), "1875");
    EXPECT_EQ(text(s, "scoreText"), "300");
    EXPECT_EQ(text(s, "totalCoinsShow"), "1975");
    EXPECT_FALSE(s.c->isCoinsRound);
}

TEST(LevelFinish, CountersWhoseStepDoesNotDivideTheAwardEndOnTheAward) {
    // All three levels are finished in 40 s for three stars. The scores follow from the level's
    // shown number, as in 20 * 3 * 11 = 660 for index 10.
    const struct { int level, award, score; } cases[] = {{2, 1575, 180}, {10, 3093, 660}, {14, 1732, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScreen s("LevelsScene", [&](PrefsStore& p) {
            p.SetInt("SelectedLevel", c.level);
            // A small starting balance keeps the total apart from the award: for level 2 the total
            // counter must end on 7 + 1575 = 1582 while the coins counter ends on 1575.
            p.SetInt("earn", 7);
        });
        s.finishIn(40.f);
        s.click("Claim");
        s.run(8.0);
        EXPECT_EQ(text(s, "coinsText"), std::to_string(c.award));
        EXPECT_EQ(text(s, "scoreText"), std::to_string(c.score));
        EXPECT_EQ(text(s, "totalCoinsShow"), std::to_string(7 + c.award));
    }
}

TEST(LevelFinish, TotalsNearTheLimitStopAtItInsteadOfWrapping) {
    const int max = std::numeric_limits<int>::max();
    LevelScreen s("LevelsScene", [&](PrefsStore& p) {
        // Starting one below the limit shows that each total still moves up and then stops. Three
        // stars added to max - 1 would pass the limit by two, which overflows a signed int.
        for (const char* key : {"earn", "Score", "TotalStars"}) p.SetInt(key, max - 1);
    });
    s.finishIn(40.f);
    s.click("Claim");
    s.run(6.0);
    for (const char* key : {"earn", "Score", "TotalStars"}) EXPECT_EQ(s.prefs().GetInt(key), max) << key;
    EXPECT_EQ(text(s, "totalCoinsShow"), std::to_string(max));
}

TEST(LevelFinish, TimesAreRoundedToWholeSecondsAndStarsFollowTheBands) {
    // The first row rounds up to 60 s and has to carry into the minute, not read "0 : 60". The
    // others probe the bands: 9 s earns no star, 10 s already earns three, 50 s is down to two and
    // 90 s to one. Seconds are padded to two digits.
    const struct {
        float seconds;
        const char* shown;
        int stars;
    } cases[] = {{59.6f, "1 : 00", 2}, {75.3f, "1 : 15", 2}, {9.f, "0 : 09", 0},
                 {10.f, "0 : 10", 3},  {50.f, "0 : 50", 2},  {90.f, "1 : 30", 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("SelectedLevel", 2); });
        s.finishAndClaim(c.seconds);
        EXPECT_EQ(text(s, "timetext"), c.shown);
        EXPECT_EQ(s.prefs().GetInt("TotalStars"), c.stars);
        // The last factor is the shown number of level index 2, so two stars give 20 * 2 * 3 = 120
        // and no stars give 0.
        EXPECT_EQ(s.prefs().GetInt("Score"), 20 * c.stars * 3);
        // A finish without stars pays nothing, so award() is asked only for one star or more.
        EXPECT_EQ(s.prefs().GetInt("earn"), c.stars == 0 ? 0 : level_awards::award(2, c.stars));
    }
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

using test::LevelScreen;

// The doubled claim: whichever order the claim buttons and the video's reward arrive in, the award
// is paid twice in total and the level completes once.
TEST(LevelClaim, ADoubledClaimPaysTwiceAndCompletesOnce) {
    // Wait1s runs 1.1 s, just past the completion step that follows a claim by 1 s. Its place in a
    // row therefore decides whether the reward comes before or after completion.
    enum Step { ClaimBtn, ClaimYes, Reward, Wait1s };
    const struct {
        const char* name;
        std::vector<Step> steps;
        int paid;  // in units of the single award
    } cases[] = {
        {"claim, later the video's reward", {ClaimBtn, Wait1s, Reward, Wait1s}, 2},
        {"video accepted, reward at once", {ClaimYes, Reward, Wait1s}, 2},
        {"video accepted, reward after the completion", {ClaimYes, Wait1s, Reward, Wait1s}, 2},
        {"video declined or failed", {ClaimYes, Wait1s, Wait1s}, 1},
        {"every path at once, twice", {ClaimBtn, ClaimYes, ClaimBtn, Reward, Reward, Wait1s, Reward}, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScreen s("LevelsScene", [](PrefsStore& p) {
            p.SetInt("SelectedLevel", 1);
            p.SetInt("Unlock", 1);
        });
        s.finishIn(30.f);  // grade 3: 1200
        for (Step step : c.steps) {
            if (step == ClaimBtn) s.click("Claim");
            if (step == ClaimYes) {
                s.click("Claim*2");
                s.click("Claimyes");
                // The video the button asks for is skipped; the Reward step stands for its reward.
                if (Packages::of(s.e()).adOverlay().showing()) Packages::of(s.e()).adOverlay().skip();
            }
            // Calls the reward's entry point directly, so its timing does not depend on an ad
            // network.
            if (step == Reward) s.c->Claim2();
            if (step == Wait1s) s.run(1.1);
        }
        s.run(6.0);
        // The last row sends three rewards and three claim presses, yet must end on 2 * 1200 =
        // 2400.
        EXPECT_EQ(s.prefs().GetInt("earn"), 1200 * c.paid);
        // Unlock, stars and score belong to the completion, not to the payment, so they have the
        // same values whether the award was paid once or twice: 1 goes to 2, three stars, and 20 *
        // 3 * 2 = 120 points.
        EXPECT_EQ(s.prefs().GetInt("Unlock"), 2);
        EXPECT_EQ(s.prefs().GetInt("TotalStars"), 3);
        EXPECT_EQ(s.prefs().GetInt("Score"), 120);
        EXPECT_EQ(text(s, "coinsText"), std::to_string(1200 * c.paid));
        EXPECT_EQ(text(s, "totalCoinsShow"), std::to_string(1200 * c.paid));
    }
}

TEST(LevelClaim, ARewardBeforeTheClaimPanelChangesNothing) {
    LevelScreen s("LevelsScene");
    // No award is on offer yet. The early call must neither pay nor be remembered, so the later
    // claim gives the single 1000 and not 2000.
    s.c->Claim2();
    s.finishAndClaim(30.f);
    EXPECT_EQ(s.prefs().GetInt("earn"), 1000);
}

TEST(LevelUnlock, EachModeRaisesOnlyItsOwnKeyFromItsHighestLevel) {
    // Each mode has three rows: winning the highest open level raises the key (3 to 4), replaying
    // a lower one leaves it, and the last level, 19, has nothing further to open.
    const struct {
        const char* scene;
        int selected, unlock, expected;
    } cases[] = {
        {"LevelsScene", 3, 3, 4},      {"LevelsScene", 2, 3, 3},      {"LevelsScene", 19, 19, 19},
        {"ImpossibleStunts", 3, 3, 4}, {"ImpossibleStunts", 2, 3, 3}, {"ImpossibleStunts", 19, 19, 19},
    };
    for (auto& c : cases) {
        std::string mode = c.scene;
        SCOPED_TRACE(mode + " level " + std::to_string(c.selected) + " unlock " + std::to_string(c.unlock));
        bool stunt = mode == "ImpossibleStunts";
        LevelScreen s(c.scene, [&](PrefsStore& p) {
            p.SetInt(stunt ? "SelectedLevel1" : "SelectedLevel", c.selected);
            p.SetInt(stunt ? "Unlock1" : "Unlock", c.unlock);
            // The other mode's keys hold 7, a value no row expects, so a write to the wrong key is
            // caught.
            p.SetInt(stunt ? "Unlock" : "Unlock1", 7);
            p.SetInt(stunt ? "SelectedLevel" : "SelectedLevel1", 7);
        });
        s.finishAndClaim(30.f);
        EXPECT_EQ(s.prefs().GetInt(stunt ? "Unlock1" : "Unlock"), c.expected);
        EXPECT_EQ(s.prefs().GetInt(stunt ? "Unlock" : "Unlock1"), 7);
    }
}

TEST(LevelKeys, TheStuntModeReadsItsOwnLevelForAwardScorePositionAndAchievements) {
    LevelScreen s("ImpossibleStunts", [](PrefsStore& p) {
        p.SetInt("SelectedLevel1", 5);
        // The other mode's level is set to 0 as a decoy: reading it would pay 1000 and score 60
        // instead of 2025 and 360.
        p.SetInt("SelectedLevel", 0);
        p.SetFloat("ContainerPos", -178.f);
        p.SetInt("Score", 150);
    });
    s.finishAndClaim(30.f);
    EXPECT_EQ(s.prefs().GetInt("earn"), 2025);
    EXPECT_EQ(s.prefs().GetInt("Score"), 150 + 360);
    // The position is written under the stunt mode's own key, and the other mode's value stays as
    // it was set.
    EXPECT_FLOAT_EQ(s.prefs().GetFloat("ContainerPos1"), -2204.f);
    EXPECT_FLOAT_EQ(s.prefs().GetFloat("ContainerPos"), -178.f);
    EXPECT_TRUE(s.e().trace().contains("UnlockAchievment04"));
    EXPECT_TRUE(s.e().trace().contains("UnlockAchievment01"));
    EXPECT_FALSE(s.e().trace().contains("UnlockAchievment09"));
}

TEST(LevelPrompts, LikeRateAndCarOfferFollowTheirKeys) {
    // A panel needs both its key and the right level. Level 7 asks for a rating and level 3 does
    // not, though Rateus is 1 in both; level 3 offers the car until CivicUnlock is 1, while level
    // 1 makes no offer even with 9000 coins.
    const struct {
        int level, likePanel, rateus, earn, civic;
        bool like, rate, offer;
    } cases[] = {
        {1, 1, 0, 0, 0, true, false, false},     {7, 1, 1, 0, 0, true, true, false},
        {7, 0, 1, 0, 0, false, true, false},     {3, 1, 1, 3500, 0, false, false, true},
        {3, 1, 1, 3500, 1, false, false, false}, {1, 0, 0, 9000, 0, false, false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelScreen s("LevelsScene", [&](PrefsStore& p) {
            p.SetInt("SelectedLevel", c.level);
            p.SetInt("LikePanel", c.likePanel);
            p.SetInt("Rateus", c.rateus);
            p.SetInt("earn", c.earn);
            p.SetInt("CarControl", 0);  // else the level's first run resets the offer key
            p.SetInt("CivicUnlock", c.civic);
        });
        s.finishAndClaim(30.f);
        EXPECT_EQ(s.active("likePanel"), c.like);
        EXPECT_EQ(s.active("rateusPanel"), c.rate);
        EXPECT_EQ(s.active("CivicUnlockPanel"), c.offer);
    }
}

TEST(LevelPrompts, AnswersSetTheirKeys) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("SelectedLevel", 7); });
    s.finishAndClaim(30.f);
    // click returns false unless an active, pressable button has that name, so these asserts also
    // prove that the prompt is on screen.
    ASSERT_TRUE(s.click("LikeYes"));
    EXPECT_EQ(s.prefs().GetInt("LikePanel"), 0);
    EXPECT_TRUE(s.active("rateusPanel"));
    ASSERT_TRUE(s.click("No"));
    EXPECT_EQ(s.prefs().GetInt("Rateus"), 1);
    EXPECT_FALSE(s.active("rateusPanel"));
}

TEST(LevelNext, ChoosesTheListTheMenuOrTheMenuAfterTheLastLevel) {
    const struct {
        const char* scene;
        int selected, earn, next;
        const char* opens;
        int storedAfter;  // the mode's key after "Next"
    } cases[] = {
        {"LevelsScene", 0, 500, 1, "Main", 1},
        {"LevelsScene", 0, 900, 0, "LevelSelction", 1},
        {"LevelsScene", 5, 900, 1, "LevelSelction", 6},
        {"LevelsScene", 19, 0, 1, "Main", 19},
        {"ImpossibleStunts", 0, 500, 1, "Main", 1},
        {"ImpossibleStunts", 5, 0, 1, "LevelSelctionImpossibe", 6},
        {"ImpossibleStunts", 19, 0, 1, "Main", 19},
    };
    for (auto& c : cases) {
        std::string mode = c.scene;
        SCOPED_TRACE(mode + " level " + std::to_string(c.selected));
        bool stunt = mode == "ImpossibleStunts";
        const char* key = stunt ? "SelectedLevel1" : "SelectedLevel";
        const char* other = stunt ? "SelectedLevel" : "SelectedLevel1";
        LevelScreen s(c.scene, [&](PrefsStore& p) {
            p.SetInt(key, c.selected);
            p.SetInt(other, 3);
            p.SetInt("earn", c.earn);
            p.SetInt("Next", c.next);
        });
        s.finishAndClaim(30.f);
        ASSERT_TRUE(s.click("Next"));
        s.run(0.05);
        EXPECT_EQ(s.e().scenes().activeSceneName(), c.opens);
        EXPECT_EQ(s.prefs().GetInt(key), c.storedAfter);
        EXPECT_EQ(AcrossScenes::selectedLevel.get(), c.storedAfter);
        EXPECT_EQ(s.prefs().GetInt(other), 3);
    }
}

TEST(LevelInstance, ReadsEmptyOnceTheLevelSceneIsGone) {
    LevelScreen s("LevelsScene");
    ASSERT_TRUE(GamePlayController_Zell::instance);
    s.click("Paus");
    // The pause panel is up after 3.1 s, and its "Home" button can be pressed from then on.
    s.run(3.1);
    ASSERT_TRUE(s.click("Home"));
    s.run(0.05);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "Main");
    EXPECT_FALSE(GamePlayController_Zell::instance);
    EXPECT_FALSE(playercontroller::instance);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

using test::LevelScreen;

TEST(LevelButtons, LeavingTheLevelSetsTimeAudioAdsAndTheOverlayPanel) {
    const struct {
        const char* button;
        const char* opens;
        bool homeAd;
    } cases[] = {
        {"Home", "Main", true},
        {"Restart", "LevelsScene", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.button);
        LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("ADD", 1); });
        ASSERT_TRUE(s.click("Paus"));
        s.run(3.1);
        ASSERT_TRUE(s.active("pausPanel"));
        EXPECT_EQ(AcrossScenes::Loading_Index.get(), 2);
        EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.f);
        ASSERT_TRUE(s.click(c.button));
        EXPECT_EQ(AcrossScenes::Loading_Index.get(), 0);
        EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
        EXPECT_TRUE(s.e().audio().paused);  // "Home" pauses it, "Restart" leaves it to the new level
        EXPECT_EQ(s.e().trace().contains("ShowSequence(3)"), c.homeAd);
        s.run(0.02);
        EXPECT_EQ(s.e().scenes().activeSceneName(), c.opens);
    }
}

TEST(LevelButtons, TheCarOfferLeadsToTheGarageAndTheRatePromptToTheStore) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 3);
        p.SetInt("earn", 5000);
        p.SetInt("LikePanel", 0);
    });
    s.finishAndClaim(30.f);
    ASSERT_TRUE(s.active("CivicUnlockPanel"));
    // Level 3 does not raise the rating prompt by itself, so the panel is opened by hand to reach
    // its button.
    s.c->rateusPanel->SetActive(true);
    ASSERT_TRUE(s.click("Yes"));
    EXPECT_EQ(s.prefs().GetInt("Rateus"), 0);
    EXPECT_TRUE(s.e().trace().contains("OpenURL(" + s.c->storePage + ")"));
    ASSERT_TRUE(s.click("CivicYes"));
    s.run(0.02);
    EXPECT_EQ(s.e().scenes().activeSceneName(), "Main");
    EXPECT_EQ(s.prefs().GetInt("SelectedLevel"), 4);
}

TEST(LevelButtons, UnknownNamesDoNothing) {
    LevelScreen s;
    // The handler goes by the object's name, and case matters: "paus" is not the "Paus" button.
    GameObject& stray = s.e().CreateObject("paus");
    s.c->PanelButtonClick(stray);
    // Longer than the 3.1 s the pause panel needs, so one that was opening late would be seen.
    s.run(3.5);
    EXPECT_FALSE(s.active("pausPanel"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

using test::LevelScreen;

// The doubled claim through the reward dispatcher: the watched video's reward arrives after the
// completion step, so the single award is paid once more.
TEST(LevelClaim, AWatchedVideoDoublesTheAwardThroughTheDispatcher) {
    LevelScreen s("LevelsScene", [](PrefsStore& p) { p.SetInt("SelectedLevel", 1); });
    s.run(30.0);  // the ad networks have loaded their videos
    s.finishIn(30.f);
    ASSERT_TRUE(s.click("Claim*2"));
    GameObject* yes = s.e().Find("Claimyes");
    ASSERT_NE(yes, nullptr);
    yes->get<Button>()->click();
    AdOverlay& overlay = Packages::of(s.e()).adOverlay();
    ASSERT_TRUE(overlay.showing());
    s.run(1.5);  // the game is suspended while the video plays
    // Finishing the video, unlike skipping it, brings the reward: the first 1200 is followed by
    // another, while the stars stay at 3.
    overlay.finish();
    s.run(8.0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 2400);
    EXPECT_EQ(s.prefs().GetInt("TotalStars"), 3);
    EXPECT_EQ(text(s, "coinsText"), "2400");
}

TEST(LevelClaim, TheDispatcherWithNoLevelOnScreenOnlyResetsTimeAndItsGuard) {
    LevelScreen s;
    s.click("Paus");
    s.run(3.1);
    ASSERT_TRUE(s.click("Home"));
    s.run(0.05);
    ASSERT_FALSE(GamePlayController_Zell::instance);
    RewardManager* rewards = RewardManager::Instance();
    ASSERT_NE(rewards, nullptr);
    rewards->RewardType = 5;
    s.e().time().timeScale = 0.5f;
    int coinsBefore = AcrossScenes::coins.get();
    rewards->ManageAllRewards();
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    EXPECT_EQ(AcrossScenes::coins.get(), coinsBefore);
}

}  // namespace
}  // namespace sl
