#include "menus/vehical_selection.h"

#include <gtest/gtest.h>

#include "menus/garage_rotator.h"
#include "menus/menu_test_support.h"
#include "platform/engine/engine_host.h"

namespace sl::test {
namespace {

TEST(GarageRotator, TurnsByItsSpeedEveryFrameWhateverTheClock) {
    EngineHost e;
    GameObject& table = e.CreateObject("table");
    table.add<GarageRotator_Zell>().speed = 2.f;
    e.time().timeScale = 0.f;
    for (int i = 0; i < 10; ++i) e.Frame(i % 2 ? 0.1 : 0.001);
    EXPECT_NEAR(table.transform().localEulerAngles().y, 20.f, 1e-3f);
}

TEST(VehicalSelection, ArrowsStepThroughTheCarsAndHideAtTheEnds) {
    MainMenu s = MainMenu::on("VehicalSelection");
    auto& sel = *s.e().FindObjectOfType<VehicalSelection>();
    EXPECT_FALSE(s.active("leftArrow"));
    EXPECT_TRUE(s.active("vehical0"));
    EXPECT_EQ(s.prefs().GetInt("UnlockVehical9"), 0);
    // Nine steps lead from car 0 to car 9, where the right arrow disappears.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(s.click("rightArow")) << i;
    EXPECT_EQ(sel.count, 9);
    EXPECT_FALSE(s.active("rightArow"));
    EXPECT_TRUE(s.active("vehical9"));
    EXPECT_FALSE(s.active("vehical8"));
    EXPECT_TRUE(s.active("_lock"));
    EXPECT_EQ(s.text("priceText"), "24000");
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(s.click("leftArrow")) << i;
    EXPECT_FALSE(s.active("leftArrow"));
    EXPECT_FALSE(s.active("_lock"));
}

TEST(VehicalSelection, BuysWithCoinsOnlyAndConfirmsOwnedCars) {
    MainMenu s = MainMenu::on("VehicalSelection", [](PrefsStore& p) { p.SetInt("earn", 3500); });
    ASSERT_TRUE(s.click("rightArow"));
    ASSERT_TRUE(s.click("rightArow"));  // car 2: no stars needed here
    ASSERT_TRUE(s.click("BuyVehical"));
    ASSERT_TRUE(s.click("UnlockYes"));
    EXPECT_EQ(s.prefs().GetInt("UnlockVehical2"), 1);
    // Car 2 costs 3000 of the 3500 coins.
    EXPECT_EQ(s.prefs().GetInt("earn"), 500);
    EXPECT_EQ(s.text("totalCoins"), "500");
    EXPECT_EQ(s.prefs().GetInt("CivicUnlock"), 0);
    ASSERT_TRUE(s.click("rightArow"));
    // With 500 coins left, the button on car 3 brings up lockPanel.
    ASSERT_TRUE(s.click("BuyVehical"));
    EXPECT_TRUE(s.active("lockPanel"));
    ASSERT_TRUE(s.click("LockOk"));
    ASSERT_TRUE(s.click("leftArrow"));
    // On an owned car the same button stores the choice and moves on to the next scene.
    ASSERT_TRUE(s.click("BuyVehical"));
    s.run(1.0 / 30.0);
    EXPECT_EQ(s.prefs().GetInt("vehical"), 2);
    EXPECT_EQ(s.e().scenes().activeSceneIndex(), 2);
}

}  // namespace
}  // namespace sl::test
