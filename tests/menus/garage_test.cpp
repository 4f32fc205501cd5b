#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/camera_move.h"
#include "menus/menu_test_support.h"
#include "platform/packages/packages.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_strip.h"
#include "platform/ui/slider.h"

namespace sl::test {
namespace {

// The garage on a store that has been through the main menu before (its totals exist, so the
// first-run block leaves the coins and stars alone).
MainMenu garage(const std::function<void(PrefsStore&)>& setUp = {}) {
    // Score is written before the caller's own values, so a test can still override it through
    // setUp.
    MainMenu m([&](PrefsStore& p) {
        p.SetInt("Score", 0);
        if (setUp) setUp(p);
    });
    // A non-fatal check is needed here, because a googletest ASSERT returns without a value and
    // this function returns the menu.
    EXPECT_TRUE(m.click("Play"));
    return m;
}

// Reads the object's own flag, so an object inside a closed panel can still count as shown. The
// name must exist, since the lookup result is dereferenced unchecked.
bool shown(MainMenu& m, const std::string& name) {
    return m.e().FindIncludingInactive(name)->activeSelf();
}

TEST(Garage, ShowsOwnedLockedAndStarGatedCars) {
    // The flags are the expected visibility of the lock, price, star badge, buy button and race
    // button. The Upgrade button has no column because it is the opposite of the lock.
    struct Case {
        int car;
        bool lock, price, star, buy, race;
        const char* starText;
    };
    const Case cases[] = {
        {0, false, false, false, false, true, ""},
        {3, true, true, false, true, false, ""},
        {4, true, false, true, true, false, "50 STARS NEEDED"},
        {5, false, false, false, false, true, ""},  // owned
    };
    for (const Case& c : cases) {
        MainMenu m = garage([](PrefsStore& p) { p.SetInt("UnlockVehical5", 1); });
        m.menu().right(c.car);
        SCOPED_TRACE(c.car);
        EXPECT_EQ(shown(m, "_lock"), c.lock);
        EXPECT_EQ(shown(m, "priceText"), c.price);
        EXPECT_EQ(shown(m, "priceLabel"), c.price);
        EXPECT_EQ(shown(m, "CarStar"), c.star);
        EXPECT_EQ(shown(m, "nextbtn"), c.buy);
        EXPECT_EQ(shown(m, "racebtn"), c.race);
        EXPECT_EQ(shown(m, "Upgrade"), !c.lock);
        if (c.star) {
            EXPECT_EQ(m.text("CarStarText"), c.starText);
        }
        // The price label is filled in for car 4 as well, although its price is hidden behind the
        // star requirement.
        EXPECT_EQ(m.text("priceText"), m.menu().price[static_cast<size_t>(c.car)]);
        EXPECT_TRUE(shown(m, "CarsNames" + std::to_string(c.car)));
        EXPECT_TRUE(shown(m, "highlighter" + std::to_string(c.car)));
        // For car 0 its own highlighter is meant to be on, so the condition lets that case pass.
        EXPECT_FALSE(shown(m, "highlighter0") && c.car != 0);
        EXPECT_EQ(m.prefs().GetInt("vehical"), 0);  // browsing never changes the selection
        if (c.lock) {
            EXPECT_TRUE(shown(m, "InAppBuy" + std::to_string(c.car)));
        }
    }
}

TEST(Garage, BrowsingToAnOwnedCarLeavesTheInAppOffersAsTheyWere) {
    struct Case {
        std::vector<int> browsed;
        std::vector<int> offered;  // the cars whose in-app button is up at the end
    };
    const Case cases[] = {
        {{3, 5}, {3}},     // locked, then owned: the locked car's offer stays
        {{3, 0}, {3}},     // the start car too
        {{5, 3}, {3}},     // owned, then locked: the locked car's own offer only
        {{3, 5, 4}, {4}},  // a locked car puts up its offer in place of the one left up
        {{5, 0}, {}},
    };
    for (const Case& c : cases) {
        MainMenu m = garage([](PrefsStore& p) { p.SetInt("UnlockVehical5", 1); });
        std::string path;
        for (int car : c.browsed) {
            m.menu().right(car);
            path += std::to_string(car) + " ";
        }
        SCOPED_TRACE(path);
        for (int car = 1; car <= 10; ++car) {
            const bool offered = std::find(c.offered.begin(), c.offered.end(), car) != c.offered.end();
            EXPECT_EQ(shown(m, "InAppBuy" + std::to_string(car)), offered) << car;
        }
    }
}

TEST(Garage, TheSelectorButtonsShowTheirCar) {
    MainMenu m = garage();
    ASSERT_TRUE(m.click("Car7"));
    EXPECT_EQ(m.menu().count, 7);
    EXPECT_TRUE(m.active("CarsNames7"));
    EXPECT_FALSE(m.active("CarsNames0"));
}

TEST(Garage, OnlyModelsTheGarageShowsAreHandedToTheDragCamera) {
    MainMenu m = garage();
    m.run(0.4);
    ASSERT_TRUE(CameraMove_Zell::instance);
    // The camera gets a target when a car is put on show by right() or by going back, and not for
    // the opening model, so the target is still empty here.
    EXPECT_FALSE(CameraMove_Zell::instance->target);  // the model the menu opened with
    m.menu().right(3);
    EXPECT_TRUE(CameraMove_Zell::instance->target == m.menu().instantiatedCar);
    ASSERT_TRUE(m.click("CarBack"));
    EXPECT_TRUE(CameraMove_Zell::instance->target == m.menu().instantiatedCar);
}

TEST(Garage, PurchaseNeedsCoinsAndForThreeCarsStars) {
    struct Case {
        int car, coins, stars;
        const char* notice;  // nullptr: the confirmation is offered
    };
    // Rows sit on the edges of the rules. Car 2 costs 3000 and needs 20 stars, so 19 stars fail
    // and 20 pass with the same coins. Car 9 needs no stars, and its 24000 coins are the exact
    // price. Car 7 gets the combined notice although 500 stars are stored, because 100 coins are
    // too few.
    const Case cases[] = {
        {3, 4499, 0, "Insufficient Coins"},
        {7, 100, 500, "Insufficient Coins/Stars"},
        {2, 3000, 19, "Insufficient Stars"},
        {2, 3000, 20, nullptr},
        {9, 24000, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.car);
        MainMenu m = garage([&](PrefsStore& p) {
            p.SetInt("earn", c.coins);
            p.SetInt("TotalStars", c.stars);
        });
        m.menu().right(c.car);
        ASSERT_TRUE(m.click("nextbtn"));
        // Exactly one of the two panels opens: the notice when something is lacking, the
        // confirmation otherwise.
        EXPECT_EQ(m.active("lockPanel"), c.notice != nullptr);
        EXPECT_EQ(m.active("UnlockPanel"), c.notice == nullptr);
        if (c.notice) {
            EXPECT_EQ(m.text("Insufficient"), c.notice);
            ASSERT_TRUE(m.click("LockOk"));
            EXPECT_FALSE(m.active("lockPanel"));
            EXPECT_EQ(m.prefs().GetInt("UnlockVehical" + std::to_string(c.car)), 0);
            EXPECT_EQ(m.prefs().GetInt("earn"), c.coins);
            // The refused rows end here, after checking that neither the unlock key nor the coins
            // changed.
            continue;
        }
        ASSERT_TRUE(m.click("UnlockYes"));
        EXPECT_EQ(m.prefs().GetInt("UnlockVehical" + std::to_string(c.car)), 1);
        EXPECT_EQ(m.prefs().GetInt("earn"), 0);
        EXPECT_EQ(m.prefs().GetInt("TotalStars"), c.stars);  // stars are a threshold, never spent
        EXPECT_FALSE(m.active("UnlockPanel"));
        EXPECT_FALSE(m.active("_lock"));
        EXPECT_EQ(m.text("totalCoins"), "0");
        // Both counts must be zero, since a negative count cannot offset a positive one; cars 2
        // and 9 report neither achievement.
        EXPECT_EQ(m.traced("UnlockAchievment02") + m.traced("UnlockAchievment03"), 0);
    }
}

TEST(Garage, BuyingCar1SetsCivicUnlockAndReportsItsAchievement) {
    MainMenu m = garage([](PrefsStore& p) { p.SetInt("earn", 2000); });
    m.menu().right(1);
    ASSERT_TRUE(shown(m, "InAppBuy1"));
    ASSERT_TRUE(m.click("nextbtn"));
    ASSERT_TRUE(m.click("UnlockYes"));
    EXPECT_FALSE(shown(m, "InAppBuy1"));  // bought with coins: its in-app offer goes
    EXPECT_EQ(m.prefs().GetInt("CivicUnlock"), 1);
    EXPECT_EQ(m.prefs().GetInt("earn"), 500);
    EXPECT_EQ(m.traced("UnlockAchievment02"), 1);
    EXPECT_EQ(m.e().FindIncludingInactive("nextbtn")->get<Image>()->sprite, "arrow_right");
    // The next press finds the car owned and goes on to mode selection at once.
    ASSERT_TRUE(m.click("nextbtn"));
    m.run(1.0 / 30.0);
    EXPECT_EQ(m.e().scenes().activeSceneName(), "modeselection_Zell");
    EXPECT_EQ(m.prefs().GetInt("vehical"), 1);
    EXPECT_EQ(m.prefs().GetInt("MainMenu_Vehical"), 1);
}

TEST(Garage, APurchaseRefreshesTheTopBarAndTheBuyButtonSaysWhatItShows) {
    MainMenu m = garage([](PrefsStore& p) { p.SetInt("earn", 2000); });
    m.menu().right(1);
    ASSERT_TRUE(m.click("nextbtn"));
    ASSERT_TRUE(m.click("UnlockYes"));
    EXPECT_EQ(m.text("coinsText"), "500");
    EXPECT_EQ(m.text("totalCoins"), "500");
    // The reference is kept across the next right() call, so the checks below follow the same
    // button as it changes its look.
    Image& look = *m.e().Find("nextbtn")->get<Image>();
    EXPECT_EQ(look.sprite, "arrow_right");
    EXPECT_EQ(m.text("nextbtnText"), "GO");
    // Another locked car offers a purchase again.
    m.menu().right(3);
    EXPECT_EQ(look.sprite, "");
    EXPECT_EQ(m.text("nextbtnText"), "BUY");
    // Leaving the garage shows the stored totals, whatever changed them meanwhile.
    m.prefs().SetInt("earn", 777);
    m.prefs().SetInt("TotalStars", 12);
    m.menu().Back();
    EXPECT_EQ(m.text("coinsText"), "777");
    EXPECT_EQ(m.text("StarText"), "12");
}

TEST(Garage, ACarBoughtInTheStoreWhileOnShowIsShownOwnedAtOnce) {
    MainMenu m = garage();
    m.menu().right(3);
    ASSERT_TRUE(shown(m, "InAppBuy3"));
    // The answer has to be set before the press that starts the purchase. The button's name counts
    // cars from 1, so Car04 unlocks index 3.
    Packages::of(m.e()).store().setNextAnswer(StoreAnswer::Buy);
    ASSERT_TRUE(m.click("BuySuccessCar04"));
    m.run(0.1);
    ASSERT_EQ(m.prefs().GetInt("UnlockVehical3"), 1);
    EXPECT_FALSE(shown(m, "_lock"));
    EXPECT_FALSE(shown(m, "priceLabel"));
    EXPECT_FALSE(shown(m, "InAppBuy3"));
    // After a store purchase the buy button disappears and the race button takes over. After a
    // coin purchase the same button stays and turns into the arrow that leads on.
    EXPECT_FALSE(shown(m, "nextbtn"));
    EXPECT_TRUE(shown(m, "racebtn"));
    EXPECT_TRUE(shown(m, "Upgrade"));
    EXPECT_EQ(m.menu().count, 3);
}

TEST(Garage, DraggingTheStandAndTheNameStripReachesTheirOperations) {
    MainMenu m = garage();
    // One slider value ends up in two places: the z position of the stand and the menu's own
    // field. The race button below then writes it to the store.
    m.e().Find("CarStandSlider")->get<Slider>()->setValue(1.5f);
    EXPECT_EQ(m.e().Find("CarParentMover")->transform().localPosition, Vec3(0.f, 0.f, 1.5f));
    EXPECT_FLOAT_EQ(m.menu()._carParentPosChanger, 1.5f);
    // The strip of car names is wider than the screen; a drag stores where it was left.
    ScrollStrip& names = *m.e().Find("carNameContainer")->get<ScrollStrip>();
    names.scrollTo(-300.f);
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("carNameContainer"), -300.f);
    names.scrollTo(-5000.f);  // kept within the strip
    // The leftmost position is the view width minus the content width, which is negative for a
    // strip wider than its view. With a view of 1000 and content of 1600 it would be -600.
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("carNameContainer"), names.viewWidth - names.contentWidth);
    // Racing with the start car keeps the stand where it was put.
    ASSERT_TRUE(m.click("racebtn"));
    EXPECT_FLOAT_EQ(m.prefs().GetFloat("_carParentPosChanger"), 1.5f);
}

TEST(Garage, TheLoadingBarStartsAtItsOwnMarkAndCountsUp) {
    MainMenu m = garage();
    ASSERT_TRUE(m.click("racebtn"));
    // Read straight after the press, before a frame runs, so this is the starting value itself.
    // One second later the text has gone from 22 to 32 percent.
    EXPECT_EQ(m.e().Find("loadingfill")->get<Image>()->fillAmount(), 0.22f);
    m.run(1.0);
    EXPECT_EQ(m.text("ProgressText"), "32%");
}

TEST(Garage, APriceThatIsNotANumberCannotBePaid) {
    // A lenient parser would accept the leading digits of some of these: "12k" as 12, "1e3" as 1.
    // The last one is beyond the range of a 32-bit int. The million coins would cover such a
    // misread price, so a refusal must come from the text itself.
    for (const char* price : {"12k", "", " 100", "1e3", "99999999999"}) {
        MainMenu m = garage([](PrefsStore& p) { p.SetInt("earn", 1000000); });
        m.menu().price[3] = price;
        m.menu().right(3);
        // The purchase step is called directly with the flag set by hand, so the price check has
        // to hold without the buttons that normally lead to it.
        m.menu().isbool = true;
        m.menu().BuyVehical();
        EXPECT_TRUE(m.active("lockPanel")) << price;
        EXPECT_EQ(m.text("Insufficient"), "Insufficient Coins") << price;
        EXPECT_EQ(m.prefs().GetInt("UnlockVehical3"), 0) << price;
        EXPECT_EQ(m.prefs().GetInt("earn"), 1000000) << price;
    }
}

TEST(Garage, ConfirmingCar0WaitsBehindTheLoadingOverlay) {
    MainMenu m = garage([](PrefsStore& p) { p.SetInt("vehical", 4); });
    m.menu().right(0);
    ASSERT_TRUE(m.click("racebtn"));
    EXPECT_TRUE(m.active("loading"));
    // The selection is stored at the press, before the wait of about 3 s that the two runs below
    // bracket.
    EXPECT_EQ(m.prefs().GetInt("vehical"), 0);
    m.run(2.9);
    EXPECT_EQ(m.e().scenes().activeSceneName(), "Main");
    m.run(0.2);
    EXPECT_EQ(m.e().scenes().activeSceneName(), "modeselection_Zell");
}

TEST(Garage, BackShowsTheStoredSelectionAgain) {
    MainMenu m = garage([](PrefsStore& p) {
        p.SetInt("UnlockVehical6", 1);
        p.SetInt("vehical", 6);
        p.SetInt("ADD", 1);
    });
    // Car 8 is on show but was never confirmed, so going back must return to the stored car 6 and
    // its model.
    m.menu().right(8);
    ASSERT_TRUE(m.click("CarBack"));
    EXPECT_EQ(m.menu().count, 6);
    EXPECT_TRUE(m.active("MainBg"));
    EXPECT_FALSE(m.active("CarBg"));
    EXPECT_EQ(m.traced("ShowSequence(3)"), 1);
    EXPECT_EQ(m.menu().instantiatedCar->name(), "ShowroomCar6");
}

TEST(Garage, ThePlayButtonAsksForAnInterstitialOnlyAfterTheTutorial) {
    // The two values sit on either side of the limit: 15 asks for no interstitial and 16 asks
    // once. The garage opens in both cases.
    for (int state : {15, 16}) {
        MainMenu m([&](PrefsStore& p) {
            p.SetInt("ADD", 1);
            p.SetInt("TutStates", state);
        });
        ASSERT_TRUE(m.click("Play"));
        EXPECT_EQ(m.traced("ShowSequence(0)"), state > 15 ? 1 : 0) << state;
        EXPECT_TRUE(m.active("CarBg"));
        EXPECT_TRUE(m.active("property"));
    }
}

}  // namespace
}  // namespace sl::test
