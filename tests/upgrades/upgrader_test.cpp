#include "upgrades/upgrader.h"

#include <gtest/gtest.h>

#include "menus/menu_test_support.h"
#include "upgrades/upgrade_level_inc.h"

namespace sl::test {
namespace {

// The upgrade view of `car`, with `coins` to spend.
MainMenu upgradeView(int car, int coins) {
    // The seeding runs before the menu starts. It leaves speed0 unset, so the start-up defaults
    // are still written around these values. Car 0 gets no unlock key because it needs none.
    MainMenu m([&](PrefsStore& p) {
        p.SetInt("Score", 0);
        p.SetInt("earn", coins);
        p.SetInt("TutStates", 16);
        if (car) p.SetInt("UnlockVehical" + std::to_string(car), 1);
        p.SetInt("vehical", car);
    });
    EXPECT_TRUE(m.click("Play"));
    EXPECT_TRUE(m.click("Upgrade"));
    return m;
}

TEST(Upgrader, TopSpeedStepsOfCar0RaiseValuePriceBarAndText) {
    MainMenu m = upgradeView(0, 100000);
    struct Step {
        int value, earnAfter, priceAfter;
        float bar;
        const char* text;
    };
    // Each priceAfter is what the next row pays: the first step costs 400 (100000 to 99600), then
    // 600 leaves 99000, 900 leaves 98100 and 1300 leaves 96800. The last price, 1800, is stored
    // but not charged.
    const Step steps[] = {
        {110, 99600, 600, 0.65f, "210 - 215"},
        {120, 99000, 900, 0.75f, "215 - 220"},
        {130, 98100, 1300, 0.85f, "220 - 230"},
        {140, 96800, 1800, 1.f, "230 - 240"},
    };
    int k = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(m.click("speed"));
        EXPECT_EQ(m.prefs().GetInt("speed0"), s.value);
        EXPECT_EQ(m.prefs().GetInt("earn"), s.earnAfter);
        EXPECT_EQ(m.prefs().GetInt("speedCoins0"), s.priceAfter);
        EXPECT_FLOAT_EQ(m.prefs().GetFloat("SpeedFillBar0"), s.bar);
        EXPECT_EQ(m.prefs().GetString("speedText0"), s.text);
        // Raises k inside the check, so the stored counter is compared with the number of
        // purchases made so far.
        EXPECT_EQ(m.prefs().GetInt("speedCount00"), ++k);
        EXPECT_EQ(m.text("speedText0"), s.text);
        EXPECT_EQ(m.text("speedCoinsText0"), std::to_string(s.priceAfter));
        // Two bars show the same stat, one held by the upgrader and one by the menu, and both must
        // follow the store.
        EXPECT_FLOAT_EQ(Upgrader_Zell::instance->speedFillBar[0]->fillAmount(), s.bar);
        EXPECT_FLOAT_EQ(m.menu().speedProperty[0]->fillAmount(), s.bar);
        EXPECT_EQ(m.text("totalCoins"), std::to_string(s.earnAfter));
        EXPECT_TRUE(m.active("upGradedPanel"));
        // Closes the notice each time; left open, it would spoil the check after the loop that the
        // fifth click does not show it.
        ASSERT_TRUE(m.click("UpgradedOk"));
    }
    // Fully upgraded: the click passes the price test, then shows "UPGRADED" and a price of 0.
    ASSERT_TRUE(m.click("speed"));
    EXPECT_EQ(m.prefs().GetInt("earn"), 96800);
    EXPECT_EQ(m.prefs().GetInt("speedCoins0"), 0);
    EXPECT_EQ(m.prefs().GetString("speedText0"), "UPGRADED");
    EXPECT_EQ(m.text("speedText0"), "UPGRADED");
    EXPECT_EQ(m.text("speedCoinsText0"), "0");
    EXPECT_EQ(m.prefs().GetInt("speedCount00"), 4);
    EXPECT_EQ(m.prefs().GetInt("speed0"), 140);
    EXPECT_FALSE(m.active("upGradedPanel"));
}

TEST(Upgrader, TooFewCoinsOnlyShowsTheLowBalanceNotice) {
    // One coin short of the first price of 400.
    MainMenu m = upgradeView(0, 399);
    // A copy, so comparing it later shows that the click wrote nothing to the store at all.
    auto before = m.prefs().entries();
    ASSERT_TRUE(m.click("speed"));
    EXPECT_TRUE(m.active("lowBalancePanel"));
    EXPECT_FALSE(m.active("upGradedPanel"));
    EXPECT_EQ(m.prefs().entries(), before);
}

TEST(Upgrader, AFullyUpgradedStatStillNeedsItsRaisedPrice) {
    // One coin below the 1800 set next. The price is tested before the counter, so the click ends
    // at the low balance notice and the price is not yet turned to 0.
    MainMenu m = upgradeView(0, 1799);
    // Set while the menu is already up: the click reads counter and price from the store, so no
    // refresh is needed.
    m.prefs().SetInt("speedCount00", 4);
    m.prefs().SetInt("speedCoins0", 1800);
    ASSERT_TRUE(m.click("speed"));
    EXPECT_TRUE(m.active("lowBalancePanel"));
    EXPECT_EQ(m.prefs().GetInt("speedCoins0"), 1800);
}

TEST(Upgrader, TheOddTableValuesAreKept) {
    MainMenu m = upgradeView(0, 100000);
    std::vector<int> torque;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(m.click("accelarator"));
        torque.push_back(m.prefs().GetInt("accel0"));
    }
    // The values do not rise steadily: the third step goes from 30300 down to 20800. The test pins
    // them so that tidying the table does not go unnoticed.
    EXPECT_EQ(torque, (std::vector<int>{30200, 30300, 20800, 21000}));
    ASSERT_TRUE(m.click("steering"));
    // Steering is stored as a float, unlike the other three stats, and has to be read with
    // GetFloat.
    EXPECT_EQ(m.prefs().typeOf("steering0"), PrefsStore::Type::Float);
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("steering0"), 32.f);
    EXPECT_EQ(m.prefs().GetInt("steeringCoins0"), 1000);
}

TEST(Upgrader, TheShownCarIsUpgradedNotTheButtonsOwn) {
    MainMenu m = upgradeView(9, 100000);
    // The stat buttons carry no car number in their names. What decides is the car on show, here
    // 9, so its keys change, car 0's counter stays 0, and 2500 coins are taken.
    ASSERT_TRUE(m.click("nitro"));
    EXPECT_EQ(m.prefs().GetInt("Nitro9"), 210);
    EXPECT_EQ(m.prefs().GetInt("nitroCount99"), 1);
    EXPECT_EQ(m.prefs().GetInt("nitroCount00"), 0);
    EXPECT_EQ(m.prefs().GetInt("earn"), 97500);
    EXPECT_EQ(m.prefs().GetString("nitroText9"), "28 - 29");
}

TEST(Upgrader, OtherNamesAndOutOfRangeCountersDoNothing) {
    MainMenu m = upgradeView(0, 100000);
    auto before = m.prefs().entries();
    GameObject& stray = m.e().CreateObject("Speed");
    Button& b = stray.add<Button>();
    // Called directly, past the menu's own click, so each guard is tried alone. Here the capital S
    // makes the name unknown.
    Upgrader_Zell::instance->ButtonClick(b);
    // Now the name is made valid and the car is not: the upgrade tables cover cars 0 to 9.
    m.menu().count = 10;
    stray.setName("speed");
    Upgrader_Zell::instance->ButtonClick(b);
    EXPECT_EQ(m.prefs().entries(), before);
    m.menu().count = 0;
    // Car and name are valid again, and only the counter is beyond the four steps. The snapshot no
    // longer fits after this write, so the balance and the notice are checked instead.
    m.prefs().SetInt("speedCount00", 7);
    Upgrader_Zell::instance->ButtonClick(b);
    EXPECT_EQ(m.prefs().GetInt("earn"), 100000);
    EXPECT_FALSE(m.active("lowBalancePanel"));
}

TEST(UpgradeLevels, MarksFollowAffordableClicksUpToFour) {
    MainMenu m = upgradeView(2, 100000);
    auto& levels = *m.e().FindObjectOfType<UpgradeLevelInc>();
    // Reads each mark's own active flag, so a hidden parent does not matter. With two marks on it
    // returns -2, which no expected index equals.
    auto visibleMark = [&] {
        int shown = -1, count = 0;
        for (size_t k = 0; k < levels.speedLevel[2].size(); ++k)
            if (levels.speedLevel[2][k]->activeSelf()) shown = static_cast<int>(k), ++count;
        return count == 1 ? shown : -count;
    };
    EXPECT_EQ(visibleMark(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(m.click("speed"));
        seen.push_back(m.prefs().GetInt("SpeedLevel2"));
        // Five clicks against four steps: the fifth is affordable, yet level and mark both stay at
        // 4.
        EXPECT_EQ(visibleMark(), std::min(i + 1, 4));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4}));
    EXPECT_EQ(m.prefs().GetInt("speedCount22"), 4);  // in step with the purchases
    EXPECT_EQ(m.prefs().GetInt("SpeedLevel0"), 0);
}

TEST(UpgradeLevels, TheMarksSeeTheBalanceBeforeThePurchaseTakesIt) {
    MainMenu m = upgradeView(0, 400);  // exactly the price of the first top-speed step
    // The purchase leaves 0 coins and raises the price to 600. Were the marks updated after it,
    // the click would look unaffordable to them and SpeedLevel0 would stay 0 while the counter
    // went to 1.
    ASSERT_TRUE(m.click("speed"));
    EXPECT_EQ(m.prefs().GetInt("earn"), 0);
    EXPECT_EQ(m.prefs().GetInt("speedCount00"), 1);
    EXPECT_EQ(m.prefs().GetInt("SpeedLevel0"), 1);
}

TEST(UpgradeLevels, AnUnaffordableClickLeavesLevelAndMarks) {
    MainMenu m = upgradeView(0, 100);
    ASSERT_TRUE(m.click("steering"));
    EXPECT_EQ(m.prefs().GetInt("StrLevel0"), 0);
    auto& levels = *m.e().FindObjectOfType<UpgradeLevelInc>();
    EXPECT_TRUE(levels.strLevel[0][0]->activeSelf());
    EXPECT_FALSE(levels.strLevel[0][1]->activeSelf());
}

TEST(UpgradeView, StartUpRefreshShowsStoredTextsAndPrices) {
    MainMenu m([](PrefsStore& p) {
        // Having this key stops the defaults from being written, which would otherwise replace the
        // two nitro values below.
        p.SetInt("speed0", 140);  // the defaults exist already
        p.SetString("nitroText3", "UPGRADED");
        p.SetInt("nitroCoins3", 0);
    });
    EXPECT_EQ(m.text("nitroText3"), "UPGRADED");
    EXPECT_EQ(m.text("nitroCoinsText3"), "0");
    // An empty store, by contrast, gets the defaults first and then shows them.
    MainMenu fresh;
    EXPECT_EQ(fresh.text("speedText0"), "200 - 210");
    EXPECT_EQ(fresh.text("steeringCoinsText9"), "1000");
    EXPECT_FLOAT_EQ(fresh.menu().accelProperty[4]->fillAmount(), 0.52f);
}

TEST(UpgradeView, TheEleventhCarHasNoUpgradeView) {
    MainMenu m([](PrefsStore& p) {
        p.SetInt("UnlockVehical10", 1);
        p.SetInt("vehical", 10);
    });
    // Index 10 is past the ten cars with upgrade data, so the click is accepted but the main
    // background stays and no view opens.
    ASSERT_TRUE(m.click("Upgrade"));
    EXPECT_FALSE(m.active("upgradeParent"));
    EXPECT_TRUE(m.active("MainBg"));
    ASSERT_TRUE(m.click("Play"));
    EXPECT_EQ(m.menu().count, 10);
    m.menu().right(10);
    EXPECT_FALSE(m.active("Upgrade"));
}

TEST(UpgradeView, OpensThePanelAndPickerOfTheShownCarAndClosesThem) {
    MainMenu m = upgradeView(0, 0);
    EXPECT_TRUE(m.active("upgradePanel0"));
    ASSERT_TRUE(m.click("PaintTab"));
    EXPECT_TRUE(m.active("colorPickerList0"));
    EXPECT_FALSE(m.active("disableonUpgrade"));
    EXPECT_FALSE(m.active("CarBack"));
    ASSERT_TRUE(m.click("ExitUpgradePanel"));
    EXPECT_FALSE(m.active("upgradeParent"));
    EXPECT_FALSE(m.active("colorPickerList0"));
    EXPECT_TRUE(m.active("property"));
    EXPECT_TRUE(m.active("CarBack"));
    ASSERT_TRUE(m.click("Upgrade"));
    EXPECT_TRUE(m.active("upgradePanel0")) << "the view opens on its upgrades again";
    EXPECT_FALSE(m.active("colorPickerList0"));
    ASSERT_TRUE(m.click("UpgradeExit"));
    EXPECT_FALSE(m.active("property"));
    EXPECT_TRUE(m.active("Upgrade"));
}

}  // namespace
}  // namespace sl::test
