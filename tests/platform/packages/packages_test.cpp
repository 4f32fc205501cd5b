#include "platform/packages/packages.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/automation/script_driver.h"
#include "app/setup_packages.h"
#include "platform/engine/durable_file.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/save_writer.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_tree.h"
#include "scenes/ui_kit.h"
#include "services/service_fixture.h"
#include "support/file_faults.h"

namespace sl {
namespace {

TEST(StoreLedger, AnUnusableFileIsNamedKeptAsideAndTheLedgerStartsEmpty) {
    // Inline writes are done when complete returns, so the file can be read back below without
    // waiting.
    SaveWriter writer(SaveWriter::Mode::Inline);
    std::string good;
    {
        test::TempDir dir;
        StoreLedger ledger(&writer, dir.str());
        ledger.complete("coins");
        good = test::readFile(ledger.path());
    }
    std::string flipped = good;
    // One flipped bit leaves the length as it was, so the checksum has to give the damage away.
    flipped[good.size() - 8] ^= 0x20;
    struct Case {
        std::string content;
        const char* says;
    };
    const Case cases[] = {
        {"ledger 1\nend\n", "line 1: not a store ledger"},
        {"stuntline-store-ledger 1\nnext 3\npending T1\nend\n", "line 3: \"pending\" needs"},
        {"stuntline-store-ledger 1\nnext 3\nbought T1 coins\nend\n", "line 3: unknown entry \"bought\""},
        {"stuntline-store-ledger 1\nnext 3\npending T1 coins\n", "cut short"},
        {flipped, "checksum does not match"},
        {good.substr(0, good.size() - 5), "cut short"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        test::writeFile(dir.str() + "/store_ledger.dat", c.content);
        // The constructor does the loading, so the error and the copy kept aside are there without
        // a further call.
        StoreLedger ledger(&writer, dir.str());
        EXPECT_NE(ledger.loadError().find(dir.str() + "/store_ledger.dat"), std::string::npos) << c.content;
        EXPECT_NE(ledger.loadError().find(c.says), std::string::npos) << ledger.loadError();
        EXPECT_TRUE(ledger.pending().empty());
        EXPECT_EQ(test::readFile(dir.str() + "/store_ledger.dat.damaged"), c.content)
            << "kept aside, not lost";
    }
}

TEST(StoreLedger, PendingTransactionsSurviveAReopenUntilConfirmed) {
    // In Thread mode a write may still be under way when complete returns, so waitIdle comes
    // before each look at what was stored. The same steps must hold for Inline.
    for (SaveWriter::Mode mode : {SaveWriter::Mode::Thread, SaveWriter::Mode::Inline}) {
        test::TempDir dir;
        std::string first;
        {
            // The inner scope destroys the writer and the ledger before the directory is opened
            // again, as when the game is closed and restarted.
            SaveWriter writer(mode);
            StoreLedger ledger(&writer, dir.str());
            first = ledger.complete("coins").id;
            ledger.complete("car");
            writer.waitIdle();
            EXPECT_EQ(ledger.record(ledger.pending()[1]), StoreLedger::Record::OnDisk);
        }
        SaveWriter writer(mode);
        StoreLedger reopened(&writer, dir.str());
        EXPECT_TRUE(reopened.loadError().empty());
        ASSERT_EQ(reopened.pending().size(), 2u);
        EXPECT_EQ(reopened.pending()[0].productId, "coins");
        reopened.confirm(first);
        std::string third = reopened.complete("coins").id;
        EXPECT_NE(third, first) << "transaction ids are never reused";
        writer.waitIdle();
        StoreLedger again(&writer, dir.str());
        ASSERT_EQ(again.pending().size(), 2u);
        // Confirming took out the first coins entry and the new one went to the end, so the car
        // now leads.
        EXPECT_EQ(again.pending()[0].productId, "car");
    }
}

// A transaction goes from pending to granted (with its product), back to pending when it is to be
// delivered again, and out for good; each step survives a reopen.
TEST(StoreLedger, AGrantedTransactionKeepsItsProductUntilDropped) {
    SaveWriter writer(SaveWriter::Mode::Inline);
    test::TempDir dir;
    auto reopened = [&] { return StoreLedger(&writer, dir.str()); };
    std::string id;
    {
        StoreLedger ledger(&writer, dir.str());
        id = ledger.complete("coins").id;
        ledger.complete("car");
        ledger.confirm(id);
    }
    {
        StoreLedger ledger = reopened();
        ASSERT_EQ(ledger.granted().size(), 1u);
        EXPECT_EQ(ledger.granted()[0].id, id);
        EXPECT_EQ(ledger.granted()[0].productId, "coins");
        ASSERT_EQ(ledger.pending().size(), 1u);
        ledger.reopen(id);
    }
    {
        StoreLedger ledger = reopened();
        EXPECT_TRUE(ledger.granted().empty());
        ASSERT_EQ(ledger.pending().size(), 2u);
        EXPECT_EQ(ledger.pending()[1].id, id);
        EXPECT_EQ(ledger.record(ledger.pending()[1]), StoreLedger::Record::OnDisk);
        ledger.confirm(id);
        ledger.drop(id);
    }
    StoreLedger ledger = reopened();
    EXPECT_TRUE(ledger.granted().empty());
    ASSERT_EQ(ledger.pending().size(), 1u);
    EXPECT_EQ(ledger.pending()[0].productId, "car");
}

TEST(StoreLedger, LedgersOfEarlierFormatsStillLoadAndAFreshOneNeverReusesItsIds) {
    SaveWriter writer(SaveWriter::Mode::Inline);
    test::TempDir dir;
    test::writeFile(dir.str() + "/store_ledger.dat",
                    "stuntline-store-ledger 1\nnext 3\npending T2 coins\nend\n");
    StoreLedger old(&writer, dir.str());
    ASSERT_EQ(old.pending().size(), 1u);
    EXPECT_EQ(old.pending()[0].id, "T2");
    std::string next = old.complete("coins").id;
    EXPECT_EQ(next.rfind("T3-", 0), 0u) << next;
    // The second format: framed, with a series, pending transactions only.
    test::TempDir framed;
    test::writeFile(framed.str() + "/store_ledger.dat",
                    durable::frame("STLLEDGR", 1,
                                   "stuntline-store-ledger 2\nseries 0badcafe\nnext 5\n"
                                   "pending T4-0badcafe car\nend\n"));
    StoreLedger second(&writer, framed.str());
    EXPECT_TRUE(second.loadError().empty()) << second.loadError();
    ASSERT_EQ(second.pending().size(), 1u);
    EXPECT_EQ(second.pending()[0].id, "T4-0badcafe");
    EXPECT_EQ(second.pending()[0].productId, "car");
    EXPECT_EQ(second.complete("coins").id, "T5-0badcafe");
    test::TempDir one, other;
    EXPECT_NE(StoreLedger(&writer, one.str()).complete("coins").id,
              StoreLedger(&writer, other.str()).complete("coins").id)
        << "each ledger draws its own series";
}

// A write the disk refuses (the file size limit stands in for a full disk) is reported as failed.
TEST(StoreLedger, AWriteThatFailsIsReportedForItsTransaction) {
    test::TempDir dir;
    test::ChildOptions fullDisk;
    // A ledger file is longer than ten bytes, so its write runs into the limit.
    fullDisk.fileSizeLimit = 10;
    // The limit applies to a child process and leaves the test's own process alone. The child's
    // answer comes back as its exit code, with 0 for the expected Failed.
    EXPECT_EQ(test::inChild(
                  [&] {
                      SaveWriter writer(SaveWriter::Mode::Thread);
                      StoreLedger ledger(&writer, dir.str());
                      StoreTransaction t = ledger.complete("coins");
                      writer.waitIdle();
                      return ledger.record(t) == StoreLedger::Record::Failed ? 0 : 1;
                  },
                  fullDisk),
              0);
    // The failed attempt must not leave its temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "store_ledger.dat.tmp"));
}

// A failed save shows the notice over the game; touches go through it to the button below; while
// saves keep failing it comes again at most once a minute.
TEST(StorageNotice, AFailedSaveIsShownWithoutTakingTouches) {
    test::TempDir dir;
    EngineConfig config;
    config.dataDir = dir.str();
    EngineHost e(config);
    Packages::of(e);
    int clicks = 0;
    kit::button(kit::canvas(e, "Canvas"), "Behind", "Behind",
                {Anchor::Bottom, Vec2(0.f, 200.f), Vec2(300.f, 80.f)})
        .onClick.add([&] { ++clicks; });
    auto fail = [&] {
        e.saveWriter()->submit("a file", [] { return false; });
        e.saveWriter()->waitIdle();
    };
    fail();
    e.Frame(1.0 / 60);
    ASSERT_TRUE(e.Find("SaveNotice"));
    UiInputRouter router;
    std::vector<UiNode> nodes;
    collectUi(e, {1280.f, 720.f}, nodes);
    auto rectOf = [&](const char* name) {
        for (const UiNode& n : nodes)
            if (n.object->name() == name) return n.rect;
        return ScreenRect{};
    };
    Vec2 at = rectOf("Behind").center();
    ASSERT_TRUE(rectOf("SaveNotice").contains(at)) << "the notice lies over the button";
    for (bool held : {true, false}) {
        collectUi(e, {1280.f, 720.f}, nodes);
        router.pointer(nodes, at, held);
    }
    EXPECT_EQ(clicks, 1);
    test::advance(e, StorageNotice::kShownSeconds + 0.1);
    EXPECT_FALSE(e.Find("SaveNotice"));
    fail();
    test::advance(e, 1.0);
    EXPECT_FALSE(e.Find("SaveNotice")) << "not again so soon";
    test::advance(e, StorageNotice::kQuietSeconds);
    fail();
    e.Frame(1.0 / 60);
    EXPECT_TRUE(e.Find("SaveNotice"));
}

TEST(AdFill, ForcedFailuresComeBeforeTheFillSetting) {
    AdFill fill;
    // Forced failures are counted for each source: two loads of Audience fail, the third follows
    // the fill setting, which is on by default, and Vendor is not affected.
    fill.failNext(AdSource::Audience, 2);
    EXPECT_FALSE(fill.nextLoadFills(AdSource::Audience));
    EXPECT_FALSE(fill.nextLoadFills(AdSource::Audience));
    EXPECT_TRUE(fill.nextLoadFills(AdSource::Audience));
    EXPECT_TRUE(fill.nextLoadFills(AdSource::Vendor));
    fill.setFills(AdSource::Vendor, false);
    EXPECT_FALSE(fill.nextLoadFills(AdSource::Vendor));
}

TEST(AppSuspension, NestedHoldsRestoreTheSoundAsItWas) {
    for (bool pausedBefore : {false, true}) {
        EngineHost e;
        e.audio().paused = pausedBefore;
        AppSuspension s(e);
        s.hold();
        s.hold();
        s.release();
        EXPECT_TRUE(e.suspended());
        EXPECT_TRUE(e.audio().paused);
        s.release();
        EXPECT_FALSE(e.suspended());
        EXPECT_EQ(e.audio().paused, pausedBefore);
        s.release();  // one too many changes nothing
        EXPECT_FALSE(e.suspended());
    }
}

struct Played {
    int exitCode;
    std::string output;
};

// Runs a script to its end, one engine frame after each beforeFrame that returns true. Standard
// output is captured because the driver reports mistakes there, and the tests search that text.
Played play(test::ServiceScene& s, const std::string& script) {
    ScriptDriver d(s.e(), 1.0 / 60);
    addPackagesCommands(d);
    d.load(script);
    testing::internal::CaptureStdout();
    while (d.beforeFrame()) s.e().Frame(1.0 / 60);
    return {d.exitCode(), testing::internal::GetCapturedStdout()};
}

TEST(PackagesCommands, SettingsReachThePackages) {
    test::ServiceScene s;
    Played r = play(s,
                    "ads fail admob-interstitial 2\n"
                    "ads fill audience no\n"
                    "games app missing\n"
                    "store next cancel\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Each question to nextLoadFills uses up one forced failure, so after "fail 2" the third load
    // fills again.
    EXPECT_FALSE(s.packages().fill().nextLoadFills(AdSource::AdmobInterstitial));
    EXPECT_FALSE(s.packages().fill().nextLoadFills(AdSource::AdmobInterstitial));
    EXPECT_TRUE(s.packages().fill().nextLoadFills(AdSource::AdmobInterstitial));
    EXPECT_FALSE(s.packages().fill().nextLoadFills(AdSource::Audience));
    EXPECT_FALSE(s.e().device().isAppInstalled("com.google.android.play.games"));
}

TEST(PackagesCommands, AVideoEndsAsTheScriptSays) {
    test::ServiceScene s;
    // Time for the ad loads to land, so that the sequence has a video for the script to finish.
    s.run(3.0);
    s.ads().ShowSequence(4);
    Played r = play(s, "wait 1\nads finish\nexpect called ManageAllRewards 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(PackagesCommands, MistakesAreNamed) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"ads finish", "no ad is showing"},
        {"ads fill admob yes", "unknown network \"admob\""},
        {"ads fill vendor maybe", "ads fill NETWORK yes|no"},
        {"ads fail vendor -3", "ads fail NETWORK N"},
        {"store next later", "store next buy|cancel|fail"},
        {"games signin perhaps", "games signin accept|decline"},
    };
    for (const Case& c : cases) {
        // Each line gets a new scene, so no setting or ad from an earlier case can change its
        // answer.
        test::ServiceScene s;
        Played r = play(s, c.line);
        EXPECT_EQ(r.exitCode, 1) << c.line;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace sl

namespace sl {
namespace {

// The ad packages alone, on a bare engine: loads land after their latency in real time.
struct AdPackages {
    EngineHost e;
    // Members are built in the order of declaration, so the engine must stay above the reference
    // taken from it.
    Packages& p = Packages::of(e);
    void run(double seconds) { test::advance(e, seconds); }
};

TEST(VendorAds, PlacementsLoadAgainAfterAShowAndRetryAFailedLoad) {
    AdPackages a;
    a.run(1.0);
    ASSERT_TRUE(a.p.vendor().IsReady());
    ASSERT_TRUE(a.p.vendor().IsReady("rewardedVideo"));
    // The first load has already landed, so the forced failure hits the reload that follows the
    // show.
    a.p.fill().failNext(AdSource::VendorRewarded, 1);
    std::vector<ShowResult> results;
    a.p.vendor().Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    EXPECT_FALSE(a.p.vendor().IsReady("rewardedVideo"));
    a.p.vendor().Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});  // nothing ready
    a.p.adOverlay().skip();
    // One second covers the failed reload, and the three seconds further down leave room for the
    // retry to land.
    a.run(1.0);
    EXPECT_FALSE(a.p.vendor().IsReady("rewardedVideo")) << "its reload failed";
    a.run(3.0);
    EXPECT_TRUE(a.p.vendor().IsReady("rewardedVideo")) << "and was retried";
    EXPECT_TRUE(a.p.vendor().IsReady()) << "the default placement was not touched";
    // The second Show finds nothing ready and answers at once, while the first answers only when
    // its ad is skipped, so Failed comes first.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Skipped}));
}

TEST(AudienceNetwork, ADisposedInterstitialRaisesNothing) {
    AdPackages a;
    auto ad = a.p.audience().createInterstitial("placement");
    int loaded = 0, closed = 0, impressions = 0;
    ad->InterstitialAdDidLoad.add([&] { ++loaded; });
    ad->InterstitialAdDidClose.add([&] { ++closed; });
    ad->InterstitialAdWillLogImpression.add([&] { ++impressions; });
    ad->LoadAd();
    a.run(1.0);
    ASSERT_TRUE(ad->IsValid());
    EXPECT_TRUE(ad->Show());
    EXPECT_FALSE(ad->IsValid()) << "shown once";
    // Disposed while its ad is still on screen: the close and the new load that follow must raise
    // no event, so loaded stays at 1 and closed at 0. The one impression dates from the Show
    // before.
    ad->Dispose();
    a.p.adOverlay().close();
    ad->LoadAd();
    a.run(1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(closed, 0);
}

}  // namespace
}  // namespace sl
