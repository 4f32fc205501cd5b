#include <gtest/gtest.h>

#include "scenes/monetization_panels.h"
#include "scenes/ui_kit.h"
#include "services/iap_success.h"
#include "services/service_fixture.h"

namespace sl {
namespace {

using test::ServiceScene;

// The shop panel and two garage purchase buttons, as the main menu holds them.
void shop(Engine& e) {
    GameObject& canvas = kit::canvas(e, "Canvas");
    GameObject& panel = kit::panel(canvas, "BuyCoinsPanel", {Anchor::Center, Vec2(0.f), Vec2(1200.f, 640.f)});
    buildCoinPacks(panel);
    GameObject& garage = kit::group(canvas, "Garage", {Anchor::Center, Vec2(0.f), Vec2(1280.f, 720.f)});
    for (int car = 1; car <= 10; ++car) buildCarPurchaseButton(garage, car);
}

IAPSuccess& results(ServiceScene& s) {
    return *s.e().FindObjectOfType<IAPSuccess>();
}

TEST(Purchases, EveryHandlerWritesItsProductsEffect) {
    struct Case {
        const char* handler;
        std::vector<std::pair<std::string, int>> after;  // key and value; "earn" starts at 120
    };
    const Case cases[] = {
        {"buyCoin_1", {{"earn", 3120}}},
        {"buyCoin_2", {{"earn", 5120}}},
        {"buyCoin_3", {{"earn", 15120}}},
        {"buyCoin_4", {{"earn", 50120}}},
        {"BuySuccessCar02", {{"UnlockVehical1", 1}, {"UnlockVehical2", 0}}},
        {"BuySuccessCar03", {{"UnlockVehical2", 1}}},
        {"BuySuccessCar04", {{"UnlockVehical3", 1}}},
        {"BuySuccessCar05", {{"UnlockVehical4", 1}}},
        {"BuySuccessCar06", {{"UnlockVehical5", 1}}},
        {"BuySuccessCar07", {{"UnlockVehical6", 1}}},
        {"BuySuccessCar08", {{"UnlockVehical7", 1}}},
        {"BuySuccessCar09", {{"UnlockVehical8", 1}}},
        {"BuySuccessCar10", {{"UnlockVehical9", 1}, {"UnlockVehical10", 0}, {"ADD", 1}}},
        {"RemoveAdd", {{"ADD", 0}, {"earn", 120}}},
        {"BuyAllCarsRemoveAds",
         {{"UnlockVehical1", 1},
          {"UnlockVehical5", 1},
          {"UnlockVehical9", 1},
          {"UnlockVehical10", 0},
          {"ADD", 0}}},
    };
    for (const Case& c : cases) {
        ServiceScene s(shop);
        s.prefs().SetInt("earn", 120);
        s.prefs().SetInt("ADD", 1);
        s.prefs().SetInt("UnlockVehical10", 0);
        s.packages().store().setNextAnswer(StoreAnswer::Buy);
        ASSERT_TRUE(s.click(c.handler)) << c.handler;
        s.run(0.1);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(s.prefs().GetInt(key), value) << c.handler << " " << key;
        EXPECT_FALSE(s.e().Find("failpanel")) << c.handler;
        EXPECT_EQ(s.e().trace().count(c.handler), 1) << "each grant is in the trace";
    }
}

TEST(Purchases, EachTransactionIsGrantedOnceAndARepeatedPackAddsAgain) {
    ServiceScene s(shop);
    ASSERT_TRUE(s.click("buyCoin_1"));
    ASSERT_TRUE(s.packages().store().sheetShowing());
    EXPECT_TRUE(s.e().suspended());
    EXPECT_EQ(s.e().Find("StorePrice")->get<Text>()->text, "$0.99");
    ASSERT_TRUE(s.click("StoreBuy"));
    s.run(1.0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 3000);
    ASSERT_TRUE(s.click("buyCoin_1"));
    ASSERT_TRUE(s.click("StoreBuy"));
    s.run(1.0);
    EXPECT_EQ(s.prefs().GetInt("earn"), 6000);
    EXPECT_TRUE(s.packages().store().ledger().pending().empty());
}

TEST(Purchases, AFailedOrCancelledPurchaseShowsTheNoticeForTwoSeconds) {
    for (StoreAnswer answer : {StoreAnswer::Fail, StoreAnswer::Cancel}) {
        ServiceScene s(shop);
        s.packages().store().setNextAnswer(answer);
        ASSERT_TRUE(s.click("buyCoin_4"));
        EXPECT_TRUE(s.e().Find("failpanel"));
        s.run(1.0);
        s.packages().store().setNextAnswer(answer);
        ASSERT_TRUE(s.click("BuySuccessCar05"));  // a second failure 1 s later
        s.run(1.05);
        EXPECT_FALSE(s.e().Find("failpanel")) << "hidden 2 s after the first";
        EXPECT_EQ(s.prefs().GetInt("earn"), 0);
        EXPECT_EQ(s.prefs().GetInt("UnlockVehical4"), 0);
    }
}

TEST(Purchases, TheNoticeWaitsWhileGameTimeStandsStill) {
    ServiceScene s(shop);
    s.e().time().timeScale = 0.f;
    results(s).Purchasefail();
    s.run(3.0);
    EXPECT_TRUE(s.e().Find("failpanel"));
    s.e().time().timeScale = 1.f;
    s.run(2.1);
    EXPECT_FALSE(s.e().Find("failpanel"));
}

TEST(Purchases, RemovingAdsTakesDownTheBannersOnScreen) {
    ServiceScene s(shop);
    s.ads().ShowBanner();
    s.ads().ShowAdmobBannerRectangle();
    s.run(1.0);
    ASSERT_TRUE(s.ads().adMob.bannerView->drawn());
    results(s).RemoveAdd();
    EXPECT_FALSE(s.ads().isShowingBanner);
    EXPECT_FALSE(s.ads().isShowingRectangle);
    EXPECT_FALSE(s.ads().adMob.bannerView->drawn());
    EXPECT_EQ(s.prefs().GetInt("ADD"), 0);
}

TEST(Purchases, ATransactionCompletedBeforeTheAppClosedIsDeliveredOnceOnTheNextLaunch) {
    test::TempDir dir;
    {
        ServiceScene s(shop, {}, dir.str());
        s.prefs().SetInt("earn", 100);
        ASSERT_TRUE(s.click("buyCoin_3"));
        ASSERT_TRUE(s.click("StoreBuy"));
        // closed before the next frame delivers it
        ASSERT_EQ(s.packages().store().ledger().pending().size(), 1u);
    }
    {
        ServiceScene s({}, {}, dir.str());  // a launch without the shop: nothing to deliver to yet
        s.run(0.5);
        EXPECT_EQ(s.prefs().GetInt("earn"), 100);
        EXPECT_EQ(s.packages().store().ledger().pending().size(), 1u);
    }
    {
        ServiceScene s(shop, {}, dir.str());
        s.run(0.5);
        EXPECT_EQ(s.prefs().GetInt("earn"), 15100);
        EXPECT_TRUE(s.packages().store().ledger().pending().empty());
    }
    ServiceScene s(shop, {}, dir.str());
    s.run(0.5);
    EXPECT_EQ(s.prefs().GetInt("earn"), 15100);
}

}  // namespace
}  // namespace sl
