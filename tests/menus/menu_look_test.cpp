// How the main menu and garage look: what follows the game's state (sign-in, padlocks, the purchase
// question, the stats of the car without upgrades) and a layout that keeps dialogs and the upgrade
// view clear of the banner strip, and hints beside what they point at.
#include <gtest/gtest.h>

#include "menus/menu_test_support.h"
#include "platform/ui/image.h"
#include "support/screen_layout.h"

namespace sl::test {
namespace {

// Opens the main menu and clicks Play, so a test begins one step further in. The caller's setUp
// runs after Score is written and may replace it. The click is checked with EXPECT because ASSERT
// returns without a value, which a function returning MainMenu cannot do.
MainMenu played(const std::function<void(PrefsStore&)>& setUp = {}) {
    MainMenu m([&](PrefsStore& p) {
        p.SetInt("Score", 0);
        if (setUp) setUp(p);
    });
    EXPECT_TRUE(m.click("Play"));
    return m;
}

TEST(GarageLook, TheSelectorLocksFollowOwnershipAndTheQuestionNamesThePrice) {
    MainMenu m = played([](PrefsStore& p) {
        p.SetInt("earn", 5000);
        p.SetInt("UnlockVehical2", 1);
    });
    // Car 2 is open through its entry in the store and car 0 without one; car 3 has no entry and
    // keeps its padlock.
    EXPECT_FALSE(m.active("CarLock0"));
    EXPECT_FALSE(m.active("CarLock2"));
    EXPECT_TRUE(m.active("CarLock3"));
    m.menu().right(3);
    ASSERT_TRUE(m.click("nextbtn"));
    EXPECT_EQ(m.text("UnlockPanelMessage"), "Buy the Muscle Car for 4500 coins?");
    // The 5000 coins cover the price of 4500, so the answer completes the purchase and the padlock
    // goes.
    ASSERT_TRUE(m.click("UnlockYes"));
    m.run(1.0 / 30.0);
    EXPECT_FALSE(m.active("CarLock3"));
    // The car model itself carries no padlock: the lock is the garage's badge beside the price.
    m.menu().right(4);
    EXPECT_TRUE(m.active("_lock"));
    // A UIRect on the object shows that Find returned an element of the interface and not a part
    // of the car.
    EXPECT_TRUE(m.e().Find("_lock")->get<UIRect>() != nullptr);
}

TEST(GarageLook, TheCarWithoutUpgradeStepsShowsTheStatsOfTheCarItDrivesWith) {
    MainMenu m = played();
    m.menu().right(10);
    // The bars of garage entry 10 are compared with the stored stats of car 9, hence the different
    // numbers in each pair.
    const std::pair<const char*, const char*> bars[] = {{"speedProperty10", "SpeedFillBar9"},
                                                        {"nitroProperty10", "NitroFillBar9"},
                                                        {"accelProperty10", "AccelFillBar9"},
                                                        {"strProperty10", "StrFillBar9"}};
    for (auto [bar, key] : bars) {
        // Without this check an empty bar would pass against a stat of 0.
        EXPECT_GT(m.prefs().GetFloat(key), 0.f) << key;
        EXPECT_FLOAT_EQ(m.e().Find(bar)->get<Image>()->fillAmount(), m.prefs().GetFloat(key)) << bar;
    }
}

TEST(MainMenuLook, TheSignInButtonSaysWhenThePlayerIsSignedIn) {
    MainMenu m([](PrefsStore& p) { p.SetInt("Score", 0); });
    EXPECT_EQ(m.text("SignInText"), "SIGN IN");
    m.prefs().SetInt("GPGLoggedIn", 1);  // as a completed sign-in stores it
    // The label follows the store while the menu runs, so the scene need not be opened again.
    m.run(1.0 / 30.0);
    EXPECT_EQ(m.text("SignInText"), "SIGNED IN");
}

TEST(MenuLayout, DialogsAndTheUpgradeViewKeepClearOfTheBannerStripAndHintsOfTheirTargets) {
    MainMenu m = played();
    ASSERT_TRUE(m.click("Upgrade"));
    // The upgrade view's hints and what each points at.
    const std::pair<int, const char*> hints[] = {{4, "speed"}, {6, "steering"}, {8, "UpgradeExit"}};
    for (auto [hint, target] : hints)
        m.e().FindIncludingInactive("TutStates" + std::to_string(hint))->SetActive(true);
    m.run(0.1);
    for (Vec2 screen : phoneScreens()) {
        ScreenLayout layout(m.e(), screen);
        for (auto [hint, target] : hints) {
            auto card = layout.rect("TutStates" + std::to_string(hint) + "Card");
            ASSERT_TRUE(card) << hint;
            for (const char* other : {target, "UpgradeExit", "UpgradeTab", "PaintTab"})
                EXPECT_FALSE(overlaps(*card, layout.of(other)))
                    << hint << " over " << other << " at " << screen.x;
            EXPECT_TRUE(inside(*card, {Vec2(0.f), screen})) << hint << " at " << screen.x;
        }
    }
    // The upgrades and the paint are two pages of one card; each keeps clear of the strip and the totals.
    for (const char* page : {"UpgradeCard", "PaintCard"}) {
        ASSERT_TRUE(m.click(page == std::string("UpgradeCard") ? "UpgradeTab" : "PaintTab"));
        m.run(0.1);
        EXPECT_TRUE(m.active(page));
        EXPECT_NE(m.active("UpgradeCard"), m.active("PaintCard")) << "one page at a time";
        for (Vec2 screen : phoneScreens()) {
            ScreenLayout layout(m.e(), screen);
            EXPECT_FALSE(overlaps(layout.of(page), layout.bannerStrip())) << page << " at " << screen.x;
            EXPECT_FALSE(overlaps(layout.of(page), layout.of("GarageTotals"))) << page << " at " << screen.x;
        }
    }

    const char* dialogs[] = {"UnlockPanel",    "lockPanel",     "upGradedPanel", "lowBalancePanel",
                             "freeCoinsPanel", "buyCoinsPanel", "_settingPanel", "_exitPanel"};
    for (const char* d : dialogs) m.e().FindIncludingInactive(d)->SetActive(true);
    m.run(0.5);
    for (Vec2 screen : phoneScreens()) {
        ScreenLayout layout(m.e(), screen);
        EXPECT_FALSE(layout.rect("TutStates4Card")) << "a hint gives way to the dialogs";
        for (const char* d : dialogs) {
            auto card = layout.rect(std::string(d) + "Card");
            ASSERT_TRUE(card) << d;
            EXPECT_FALSE(overlaps(*card, layout.bannerStrip())) << d << " at " << screen.x;
            EXPECT_TRUE(inside(*card, {Vec2(0.f), screen})) << d << " at " << screen.x;
        }
    }
}

}  // namespace
}  // namespace sl::test
