#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/durable_file.h"
#include "platform/engine/save_writer.h"
#include "scenes/monetization_panels.h"
#include "scenes/ui_kit.h"
#include "services/iap_success.h"
#include "services/service_fixture.h"
#include "support/file_faults.h"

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

// In memory, and saved to files by a writer thread or (as in the browser) at once.
TEST(Purchases, EachTransactionIsGrantedOnceAndARepeatedPackAddsAgain) {
    for (int setUp = 0; setUp < 3; ++setUp) {
        test::TempDir dir;
        ServiceScene s(shop, {}, setUp == 0 ? "" : dir.str(), setUp == 1);
        ASSERT_TRUE(s.click("buyCoin_1"));
        ASSERT_TRUE(s.packages().store().sheetShowing());
        EXPECT_TRUE(s.e().suspended());
        EXPECT_EQ(s.e().Find("StorePrice")->get<Text>()->text, "$0.99");
        ASSERT_TRUE(s.click("StoreBuy"));
        s.run(1.0);
        EXPECT_EQ(s.prefs().GetInt("earn"), 3000) << setUp;
        ASSERT_TRUE(s.click("buyCoin_1"));
        ASSERT_TRUE(s.click("StoreBuy"));
        s.run(1.0);
        EXPECT_EQ(s.prefs().GetInt("earn"), 6000) << setUp;
        EXPECT_FALSE(s.packages().store().busy()) << setUp;
        // A confirmed transaction's record stays until the backup holds its grant too: the first
        // one's has gone (the second save made the backup), the second one's is kept.
        const std::vector<StoreTransaction>& kept = s.packages().store().ledger().granted();
        if (setUp == 0) {
            EXPECT_TRUE(kept.empty()) << "no backup to restore in memory";
            EXPECT_TRUE(s.prefs().grants().empty());
            continue;
        }
        ASSERT_EQ(kept.size(), 1u) << setUp;
        EXPECT_EQ(s.prefs().grants().size(), 1u) << setUp;
        EXPECT_TRUE(s.prefs().granted(kept[0].id)) << setUp;
    }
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

namespace sl {
namespace {

using test::ServiceScene;

std::string ledgerPath(const test::TempDir& dir) {
    return dir.str() + "/store_ledger.dat";
}

// The files as a kill leaves them after the grant was saved but before the store was told: the
// ledger still holds the transaction, the prefs hold the coins and the transaction's id.
TEST(Purchases, AKillBetweenTheGrantAndItsConfirmationDeliversItOnce) {
    test::TempDir dir;
    std::string ledgerHoldingIt;
    {
        ServiceScene s(shop, {}, dir.str());
        s.prefs().SetInt("earn", 100);
        ASSERT_TRUE(s.click("buyCoin_3"));
        ASSERT_TRUE(s.click("StoreBuy"));
        s.run(1.0 / 60);
        ledgerHoldingIt = test::readFile(ledgerPath(dir));
        s.run(1.0);
        EXPECT_EQ(s.prefs().GetInt("earn"), 15100);
    }
    test::writeFile(ledgerPath(dir), ledgerHoldingIt);
    for (int launch = 0; launch < 2; ++launch) {
        ServiceScene s(shop, {}, dir.str());
        s.run(0.5);
        EXPECT_EQ(s.prefs().GetInt("earn"), 15100) << "confirmed, not delivered again";
        EXPECT_TRUE(s.packages().store().ledger().pending().empty());
    }
}

// Whichever save file is damaged, a confirmed purchase is there exactly once on the next start and
// the one after. The backup is the save from before the purchase: progress restored from it (or
// started afresh when both are damaged) gets the pack delivered once more.
TEST(Purchases, AConfirmedPurchaseSurvivesEachSaveFileDamagedInTurn) {
    struct Case {
        std::vector<std::string> damaged;
        int earn;
    };
    const Case cases[] = {
        {{}, 50100},
        {{"prefs.dat"}, 50100},
        {{"prefs.dat.bak"}, 50100},
        {{"store_ledger.dat"}, 50100},
        {{"games_account.dat"}, 50100},
        {{"prefs.dat", "prefs.dat.bak"}, 50000},
    };
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& file : c.damaged) label += file + " ";
        test::TempDir dir;
        {
            ServiceScene s(shop, {}, dir.str());
            s.packages().games().setSignInAnswer(true);
            s.packages().games().Authenticate({});
            s.prefs().SetInt("earn", 100);
            s.e().SavePrefsNow();
            ASSERT_TRUE(s.click("buyCoin_4"));
            ASSERT_TRUE(s.click("StoreBuy"));
            s.run(1.0);
            ASSERT_EQ(s.prefs().GetInt("earn"), 50100);
            ASSERT_FALSE(s.packages().store().busy());
        }
        for (const char* file : {"prefs.dat", "prefs.dat.bak", "store_ledger.dat", "games_account.dat"})
            ASSERT_TRUE(durable::exists(dir.str() + "/" + file)) << file;
        for (const std::string& file : c.damaged) {
            std::string path = dir.str() + "/" + file;
            test::plant(test::Plant::FlippedByte, path, test::readFile(path), "");
        }
        for (int launch = 0; launch < 2; ++launch) {
            ServiceScene s(shop, {}, dir.str());
            s.run(0.5);
            EXPECT_EQ(s.prefs().GetInt("earn"), c.earn) << label << "launch " << launch;
            EXPECT_FALSE(s.packages().store().busy()) << label;
        }
    }
}

// A fresh progress file (first launch, or progress lost) and a purchase the store still holds: it
// is delivered after the main menu's first-run defaults, so it ends in the player's coins.
TEST(Purchases, APendingPurchaseOnFreshProgressIsNotWipedByTheFirstRunDefaults) {
    test::TempDir dir;
    {
        SaveWriter writer(SaveWriter::Mode::Inline);
        StoreLedger(&writer, dir.str()).complete("com.stuntline.coins3000");
    }
    {
        test::Game game("Main", dir.str());
        game.run(1.0);
        EXPECT_EQ(game.prefs().GetInt("earn"), 3000);
        EXPECT_TRUE(game.prefs().HasKey("Score"));
        EXPECT_TRUE(Packages::of(game.e()).store().ledger().pending().empty());
    }
    test::Game game("Main", dir.str());
    game.run(1.0);
    EXPECT_EQ(game.prefs().GetInt("earn"), 3000);
}

// A save file this size does not fit under the file size limit below; the ledger does.
void bigProgress(PrefsStore& prefs) {
    for (int i = 0; i < 40; ++i) prefs.SetString("speedText" + std::to_string(i), std::string(60, 'x'));
}

// The progress cannot be saved (the file size limit stands in for a full disk) but the store could
// record the purchase: the coins arrive, the player is told, the purchase stays with the store
// until its grant is on disk. Killed before that, the next launch delivers it; once the disk has
// room again, the game saves on its own and confirms it.
TEST(Purchases, APurchaseWhoseGrantCannotBeSavedStaysPendingAndIsDeliveredLater) {
    for (bool roomAgain : {false, true}) {
        test::TempDir dir;
        {
            ServiceScene s(shop, {}, dir.str());
            s.prefs().SetInt("earn", 100);
            bigProgress(s.prefs());
        }
        test::ChildOptions fullDisk;
        fullDisk.fileSizeLimit = 1200;
        int code = test::inChild(
            [&] {
                auto* s = new ServiceScene(shop, {}, dir.str());  // never destroyed: the kill is the end
                if (!s->click("buyCoin_3") || !s->click("StoreBuy")) return 1;
                s->run(1.0);
                if (s->prefs().GetInt("earn") != 15100) return 2;
                if (s->packages().store().ledger().pending().size() != 1) return 3;
                GameObject* notice = s->e().Find("SaveNoticeDetail");
                if (!notice || notice->get<Text>()->text.find("purchase") == std::string::npos) return 4;
                if (!roomAgain) return 0;
                struct rlimit room {};
                ::getrlimit(RLIMIT_FSIZE, &room);
                room.rlim_cur = room.rlim_max;
                ::setrlimit(RLIMIT_FSIZE, &room);
                s->run(StorageNotice::kShownSeconds + 6.0);
                if (s->packages().store().busy()) return 5;
                if (s->e().Find("SaveNotice")) return 6;
                return 0;
            },
            fullDisk);
        ASSERT_EQ(code, 0) << roomAgain;
        EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.dat.tmp"));
        for (int launch = 0; launch < 2; ++launch) {
            ServiceScene s(shop, {}, dir.str());
            s.run(0.5);
            EXPECT_EQ(s.prefs().GetInt("earn"), 15100) << roomAgain;
            EXPECT_TRUE(s.packages().store().ledger().pending().empty());
        }
    }
}

// However the disk fails (full, read-only, an I/O error while writing or flushing) and however
// long after an earlier failure the purchase comes, the player is told at once that it is kept; the
// game closed before it could save, the next start delivers it once.
TEST(Purchases, APurchaseThatCannotBeSavedIsToldAtOnce) {
    using Call = test::FailingDisk::Call;
    struct Case {
        Call call;
        int error;
        double after;  // seconds after the first failed save
    };
    const Case cases[] = {
        {Call::Write, ENOSPC, 10.0},
        {Call::Create, EROFS, 65.0},
        {Call::Write, EIO, 30.0},
        {Call::Flush, EIO, 65.0},
    };
    for (const Case& c : cases) {
        const std::string label = std::strerror(c.error) + std::string(" after ") + std::to_string(c.after);
        test::TempDir dir;
        {
            ServiceScene s(shop, {}, dir.str());
            s.prefs().SetInt("earn", 100);
        }
        {
            test::FailingDisk disk;
            disk.fail(c.call, c.error, "prefs.dat");
            ServiceScene s(shop, {}, dir.str());
            s.prefs().SetInt("earn", 200);
            s.run(1.0);
            ASSERT_TRUE(s.e().Find("SaveNotice")) << label;
            s.run(c.after - 1.0);
            ASSERT_TRUE(s.click("buyCoin_3"));
            ASSERT_TRUE(s.click("StoreBuy"));
            s.run(0.1);
            GameObject* detail = s.e().Find("SaveNoticeDetail");
            ASSERT_TRUE(detail) << label;
            EXPECT_EQ(detail->get<Text>()->text,
                      "Your purchase is kept and will arrive once the game can save.")
                << label;
            EXPECT_EQ(s.packages().store().grantsWhoseSaveFailed(), 1u) << label;
            EXPECT_EQ(s.prefs().GetInt("earn"), 15200) << label;
        }
        ServiceScene s(shop, {}, dir.str());
        s.run(0.5);
        EXPECT_EQ(s.prefs().GetInt("earn"), 15100)
            << label << ": the unsaved 200 is gone, the purchase is not";
        EXPECT_FALSE(s.packages().store().busy()) << label;
    }
}

// Nothing can be written, not even the store's record: the purchase does not go through.
TEST(Purchases, APurchaseTheStoreCannotRecordFails) {
    test::TempDir dir;
    {
        ServiceScene s(shop, {}, dir.str());
        s.prefs().SetInt("earn", 100);
    }
    test::ChildOptions fullDisk;
    fullDisk.fileSizeLimit = 0;
    EXPECT_EQ(test::inChild(
                  [&] {
                      ServiceScene s(shop, {}, dir.str());
                      if (!s.click("buyCoin_3") || !s.click("StoreBuy")) return 1;
                      s.run(0.2);
                      if (!s.e().Find("failpanel")) return 2;
                      if (!s.e().Find("SaveNotice")) return 3;
                      if (s.prefs().GetInt("earn") != 100 || s.packages().store().busy()) return 4;
                      return 0;
                  },
                  fullDisk),
              0);
    ServiceScene s(shop, {}, dir.str());
    s.run(0.5);
    EXPECT_EQ(s.prefs().GetInt("earn"), 100);
}

}  // namespace
}  // namespace sl
