/*
 * Drives the free-coin offers from a button press through the ad overlay to the reward manager,
 * and checks what lands in the prefs. A press sets the manager's reward type and a pending flag,
 * and a finished video then adds one to the offer's counter. At the threshold the coins are paid
 * and the counter goes back to zero. The pending flag and a guard against double reports are
 * cleared about a second after the grant, so a test must let that time pass before the next video
 * can count. Reward type five doubles a level's award instead.
 */
#include <gtest/gtest.h>

#include "gameplay/level_screen_fixture.h"
#include "scenes/monetization_panels.h"
#include "scenes/ui_kit.h"
#include "services/free_cash.h"
#include "services/service_fixture.h"

namespace sl {
namespace {

using test::ServiceScene;

// The free-coins panel as the main menu holds it.
void freeCoinsPanel(Engine& e) {
    GameObject& canvas = kit::canvas(e, "Canvas");
    buildFreeCoinsOffers(
        kit::panel(canvas, "FreeCoinsPanel", {Anchor::Center, Vec2(0.f), Vec2(1200.f, 640.f)}));
}

// The two member pointers pick the manager's flag and guard for a row, so one loop body can test
// the offers without a branch for each.
struct Offer {
    const char* button;
    const char* key;
    int threshold;
    int coins;
    int rewardType;
    int RewardManager::*pending;
    int RewardManager::*guard;
};
// The amounts in the names are not the amounts paid: WatchAdFor2000 counts in AdsIncrement2000,
// pends in is3000 and pays 5000. Go by the coins column.
const Offer kOffers[] = {
    {"WatchAdFor2000", "AdsIncrement2000", 3, 5000, 1, &RewardManager::is3000, &RewardManager::abFreeCash1},
    {"WatchAdFor5000", "AdsIncrement5000", 5, 10000, 2, &RewardManager::is5000, &RewardManager::abFreeCash2},
    {"WatchAdFor15000", "AdsIncrement10000", 10, 15000, 3, &RewardManager::is10000,
     &RewardManager::abFreeCash3},
    {"WatchAdFor50000", "AdsIncrement20000", 20, 20000, 4, &RewardManager::is20000,
     &RewardManager::abFreeCash4},
};

TEST(RewardedCash, AWatchedVideoCompletesTheOfferAndPaysAtItsThreshold) {
    for (const Offer& o : kOffers) {
        ServiceScene s(freeCoinsPanel);
        s.run(2.0);
        // Two short of the threshold, so the first video pays nothing and the second pays. For the
        // first offer the counter goes 1, 2, then 3, which resets it to 0.
        s.prefs().SetInt(o.key, o.threshold - 2);
        s.prefs().SetInt("earn", 120);
        ASSERT_TRUE(s.click(o.button)) << o.button;
        EXPECT_EQ(s.rewards().RewardType, o.rewardType);
        EXPECT_EQ(s.rewards().*o.pending, 1);
        ASSERT_TRUE(s.packages().adOverlay().showing());
        s.packages().adOverlay().finish();
        // No frame has run since finish(), so the count has to be written inside that call.
        EXPECT_EQ(s.prefs().GetInt(o.key), o.threshold - 1);
        s.run(2.0);
        EXPECT_EQ(s.prefs().GetInt("earn"), 120) << "one short of the threshold pays nothing";
        EXPECT_EQ(s.rewards().*o.pending, 0) << "the pending flag is cleared 1 s after the grant";

        ASSERT_TRUE(s.click(o.button));
        s.packages().adOverlay().finish();
        s.run(0.1);
        EXPECT_EQ(s.prefs().GetInt("earn"), 120 + o.coins) << o.button;
        EXPECT_EQ(s.prefs().GetInt(o.key), 0);
        EXPECT_TRUE(s.e().Find("FreeCashPopup"));
        // The popup shows the payment alone, while the total includes the 120 held before: 5000
        // and 5120 for the first offer.
        EXPECT_EQ(s.e().Find("FreeCashText")->get<Text>()->text, std::to_string(o.coins));
        EXPECT_EQ(s.e().Find("TotalCoinsText")->get<Text>()->text, std::to_string(120 + o.coins));
        ASSERT_TRUE(s.click("CloseFreeCashPopup"));
        EXPECT_FALSE(s.e().Find("FreeCashPopup"));
    }
}

TEST(RewardedCash, TheGuardsAndPendingFlagsGrantOnePerPress) {
    for (const Offer& o : kOffers) {
        ServiceScene s;
        RewardManager& r = s.rewards();
        // Without the panel there is no press, so the test sets the type and the flag by hand.
        r.RewardType = o.rewardType;
        r.ManageAllRewards();  // nothing pending
        EXPECT_EQ(s.prefs().GetInt(o.key), 0) << o.key;
        r.*o.pending = 1;
        r.ManageAllRewards();
        r.ManageAllRewards();  // the same video reported twice within 1 s
        EXPECT_EQ(s.prefs().GetInt(o.key), 1) << o.key;
        EXPECT_EQ(r.*o.guard, 1);
        s.run(1.1);
        // With the guard open again, only the cleared pending flag can stop the next report.
        EXPECT_EQ(r.*o.guard, 0);
        r.ManageAllRewards();  // a later report without a new press
        EXPECT_EQ(s.prefs().GetInt(o.key), 1) << o.key;
    }
}

TEST(RewardedCash, ASkippedVideoKeepsTheOfferPendingForTheNextOne) {
    ServiceScene s(freeCoinsPanel);
    s.run(2.0);
    ASSERT_TRUE(s.click("WatchAdFor5000"));
    s.packages().adOverlay().skip();
    EXPECT_EQ(s.prefs().GetInt("AdsIncrement5000"), 0);
    EXPECT_EQ(s.rewards().is5000, 1);
    s.run(1.0);
    s.ads().ShowSequence(4);  // a video asked for elsewhere, RewardType still 2
    s.packages().adOverlay().finish();
    EXPECT_EQ(s.prefs().GetInt("AdsIncrement5000"), 1);
}

TEST(RewardedCash, AnOfferShowsItsCounterAndWritesAMissingOneWhenEnabled) {
    ServiceScene s(freeCoinsPanel);
    s.run(0.1);
    for (const Offer& o : kOffers) {
        // A missing counter could read as 0 as well, so HasKey is what proves that the panel wrote
        // it.
        EXPECT_TRUE(s.prefs().HasKey(o.key));
        EXPECT_EQ(s.prefs().GetInt(o.key), 0);
    }
    s.prefs().SetInt("AdsIncrement10000", 7);
    s.run(0.1);
    EXPECT_EQ(s.e().Find("FreeCash3")->findChild("AdsText")->get<Text>()->text, "7");
    EXPECT_EQ(s.e().Find("FreeCash1")->findChild("AdsText")->get<Text>()->text, "0");
}

TEST(RewardedCash, RewardTypeFiveDoublesTheLevelAwardThroughAWatchedVideo) {
    test::LevelScreen s("LevelsScene", [](PrefsStore& p) {
        p.SetInt("SelectedLevel", 1);
        p.SetInt("Unlock", 1);
    });
    s.run(3.0);
    s.finishIn(30.f);  // grade 3: 1200 coins
    ASSERT_TRUE(s.click("Claim*2"));
    ASSERT_TRUE(s.click("Claimyes"));
    Packages& packages = Packages::of(s.e());
    ASSERT_TRUE(packages.adOverlay().showing());
    s.run(2.0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 0) << "the game stands still under the video";
    packages.adOverlay().finish();
    s.run(6.0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 2400);
}

TEST(RewardedCash, RewardTypeFiveIsGuardedForOneSecondAndHarmlessWithoutALevel) {
    ServiceScene s;
    RewardManager& r = s.rewards();
    r.RewardType = 5;
    // The time scale serves as the probe: a call that gets through sets it to 1, so a scale still
    // at 0 after the second call shows that the guard dropped it.
    s.e().time().timeScale = 0.f;
    r.ManageAllRewards();
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    EXPECT_EQ(r.abFreeTime, 1);
    s.e().time().timeScale = 0.f;
    r.ManageAllRewards();  // within the second: nothing
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.f);
    s.e().time().timeScale = 1.f;
    s.run(1.1);
    EXPECT_EQ(r.abFreeTime, 0);
    EXPECT_EQ(r.RewardType, 5);
}

// The flow a player takes from the main menu's free-coins panel, as the scripted acceptance run.
TEST(RewardedCash, TheThirdVideoOfOfferOnePaysFiveThousand) {
    ServiceScene s(freeCoinsPanel);
    s.run(7.0);
    // Two videos are already counted, so this one makes 3 and meets the first offer's threshold.
    s.prefs().SetInt("AdsIncrement2000", 2);
    ASSERT_TRUE(s.click("WatchAdFor2000"));
    s.run(1.0);
    s.packages().adOverlay().finish();
    s.run(2.0);
    EXPECT_EQ(s.prefs().GetInt("AdsIncrement2000"), 0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 5000);
}

}  // namespace
}  // namespace sl
