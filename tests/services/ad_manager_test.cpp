/*
 * Drives the ad manager against simulated networks and reads the outcome from a shared overlay,
 * which shows one ad at a time and logs the network names. A request goes from a numbered sequence
 * to the entry at its cursor, then possibly to the failover, and from there to the overlay, which
 * suspends the engine until the ad is closed. Loads take time, so the tests run the scene before
 * asking for an ad and again after closing one. Banners have their own flags and views and do not
 * pass through the sequences.
 */
#include <gtest/gtest.h>

#include "services/service_fixture.h"

namespace sl {
namespace {

using N = AdNetwork;
using test::ServiceScene;

// Names the overlay shows for each network; "" is a request that showed nothing.
const char* kAdMob = "AdMob";
const char* kAudience = "Audience Network";
const char* kVendor = "Vendor Ads";
const char* kAdMobVideo = "AdMob rewarded video";
const char* kVendorVideo = "Vendor Ads rewarded video";

// Requests sequence 0 `n` times (after the networks had time to load) and tells what each showed.
std::vector<std::string> request(ServiceScene& s, int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        // The overlay's log grows with each ad shown, so comparing its size before and after tells
        // a new ad from an old last entry.
        size_t before = s.packages().adOverlay().shown().size();
        s.ads().ShowSequence(0);
        const auto& shown = s.packages().adOverlay().shown();
        out.push_back(shown.size() > before ? shown.back() : "");
        // An ad left open would keep the next one waiting behind it, and that request would be
        // recorded as showing nothing.
        if (s.packages().adOverlay().showing()) s.packages().adOverlay().close();
        s.run(1.0);  // reloads land before the next request
    }
    return out;
}

TEST(AdSequences, TheRingWalksWithSkipFirstCursorAndFailover) {
    struct Case {
        const char* what;
        std::vector<AdNetwork> ring;
        AdNetwork failOver;
        bool skipFirst;
        bool vendorFills;
        std::vector<std::string> shows;
        int countAfter;
    };
    // First row traced: request one is skipped and leaves the cursor at 0; the next three show
    // entry 0, entry 1 and entry 0 again, so the cursor ends at 1. In the fifth row three requests
    // walk three entries and the cursor wraps to 0, with no failover though one is set.
    const Case cases[] = {
        {"skip-first shows nothing first, then walks the ring",
         {N::VENDORADS, N::FACEBOOKINTERSTITIAL},
         N::EMPTY,
         true,
         true,
         {"", kVendor, kAudience, kVendor},
         1},
        {"without skip-first the entry at the cursor shows at once",
         {N::FACEBOOKINTERSTITIAL},
         N::EMPTY,
         false,
         true,
         {kAudience},
         0},
        {"an entry that cannot show falls over",
         {N::VENDORADS},
         N::FACEBOOKINTERSTITIAL,
         false,
         false,
         {kAudience},
         0},
        {"a failover equal to its entry shows nothing, the cursor still moves",
         {N::VENDORADS, N::EMPTY},
         N::VENDORADS,
         false,
         false,
         {""},
         1},
        {"EMPTY and FACEBOOKREWARDEDVIDEO count as shown: no failover",
         {N::EMPTY, N::FACEBOOKREWARDEDVIDEO, static_cast<AdNetwork>(1)},
         N::FACEBOOKINTERSTITIAL,
         false,
         true,
         {"", "", ""},
         0},
        {"the first AdMob interstitial is only requested then, so it falls over",
         {N::ADMOBINTERSTITIAL},
         N::VENDORADS,
         false,
         true,
         {kVendor, kAdMob},
         0},
        {"the rewarded-video slots",
         {N::ADMOBREWARDEDVIDEO, N::VENDORADSREWARDEDVIDEO},
         N::EMPTY,
         false,
         true,
         {kAdMobVideo, kVendorVideo},
         0},
    };
    for (const Case& c : cases) {
        // The second argument adjusts the manager before the ads are used. The whole list is
        // replaced by one sequence, which is why the helper asks for number 0.
        ServiceScene s({}, [&](AdManager& m) {
            AdSequence seq;
            seq.adSequence = c.ring;
            seq.failOver = c.failOver;
            seq.skipFirst = c.skipFirst;
            m.adSequences = {seq};
        });
        s.packages().fill().setFills(AdSource::Vendor, c.vendorFills);
        s.packages().fill().setFills(AdSource::VendorRewarded, c.vendorFills);
        s.run(3.0);
        if (!c.vendorFills) {  // the vendor network filled at launch; take its ready ads away
            for (const char* placement : {"video", "rewardedVideo"}) {
                // Showing an ad uses it up. Filling is already off for this case, so the reload
                // after the close fails and the placement stays empty.
                if (s.packages().vendor().IsReady(placement)) s.packages().vendor().Show(placement);
                if (s.packages().adOverlay().showing()) s.packages().adOverlay().close();
            }
            s.run(1.0);
        }
        // The number of expected names also sets the number of requests, so a longer list in a
        // case needs no other change.
        EXPECT_EQ(request(s, static_cast<int>(c.shows.size())), c.shows) << c.what;
        EXPECT_EQ(s.ads().adSequences[0].count, c.countAfter) << c.what;
    }
}

TEST(AdSequences, AnUnknownIdDoesNothing) {
    ServiceScene s;
    s.run(3.0);
    s.ads().ShowSequence(4);  // rewarded video: shows
    s.packages().adOverlay().close();
    ASSERT_EQ(s.ads().currentSeqNum, 4);
    // The valid numbers are 0 to 4, so this tries the first one past the end, a negative one and
    // one far out. The last valid number must stay remembered.
    for (int id : {5, -1, 99}) {
        s.ads().ShowSequence(id);
        EXPECT_EQ(s.ads().currentSeqNum, 4);
        EXPECT_FALSE(s.packages().adOverlay().showing());
    }
    // The call is traced even when the number is refused.
    EXPECT_TRUE(s.e().trace().contains("ShowSequence(5)"));
}

TEST(AdSequences, TheDefaultConfigurationShowsARewardedVideoAtTheFirstAskAndSkipsTheFirstInterstitial) {
    ServiceScene s;
    s.run(3.0);
    ASSERT_EQ(s.ads().adSequences.size(), 5u);
    for (int id = 0; id < 4; ++id) {
        EXPECT_TRUE(s.ads().adSequences[static_cast<size_t>(id)].skipFirst);
        // A failover is set, yet the first request below shows nothing: the skip is not treated as
        // an ad that could not be shown.
        EXPECT_NE(s.ads().adSequences[static_cast<size_t>(id)].failOver, N::EMPTY);
        s.ads().ShowSequence(id);
        EXPECT_FALSE(s.packages().adOverlay().showing()) << "sequence " << id;
    }
    s.ads().ShowSequence(4);
    ASSERT_TRUE(s.packages().adOverlay().showing());
    EXPECT_EQ(s.packages().adOverlay().showingNetwork(), kAdMobVideo);
}

TEST(AdPresentation, TheGameStandsStillWhileAnAdShowsAndResumesExactly) {
    ServiceScene s;
    s.run(3.0);
    // A scale other than 1 is used on purpose; a resume that simply set normal speed would pass
    // with 1 and fail with 0.3.
    s.e().time().timeScale = 0.3f;
    s.e().audio().paused = false;
    double gameTime = s.e().time().time;
    s.ads().ShowSequence(4);
    ASSERT_TRUE(s.e().suspended());
    s.run(2.0);
    // Compared exactly, because game time must not advance by a single frame during the two
    // seconds under the ad.
    EXPECT_EQ(s.e().time().time, gameTime);
    EXPECT_TRUE(s.e().audio().paused);
    s.packages().adOverlay().skip();
    EXPECT_FALSE(s.e().suspended());
    EXPECT_FALSE(s.e().audio().paused);
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.3f);
    s.run(1.0);
    EXPECT_GT(s.e().time().time, gameTime);
}

// Each way of ending the ad is tried on both networks. A reward is counted through the trace of
// ManageAllRewards, so a second grant for one ad would fail as well.
TEST(AdPresentation, ARewardedVideoGrantsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* how;
        std::function<void(ServiceScene&)> end;
        int rewards;
    };
    const Case cases[] = {
        {"finish", [](ServiceScene& s) { s.packages().adOverlay().finish(); }, 1},
        {"skip", [](ServiceScene& s) { s.packages().adOverlay().skip(); }, 0},
        {"close early", [](ServiceScene& s) { s.packages().adOverlay().close(); }, 0},
        {"skip button", [](ServiceScene& s) { s.click("AdSkip"); }, 0},
        {"countdown runs out, then the close button",
         [](ServiceScene& s) {
             EXPECT_FALSE(s.click("AdClose"));  // not there before the end
             // The countdown runs although the game is suspended, so it cannot depend on game
             // time. After 16 s it is over and the close button exists.
             s.run(16.0);
             EXPECT_TRUE(s.click("AdClose"));
         },
         1},
    };
    for (const Case& c : cases) {
        for (bool vendor : {false, true}) {
            ServiceScene s({}, [&](AdManager& m) {
                // Just the ring of sequence 4 is replaced; its other settings stay at their
                // defaults, which let it show at the first request.
                m.adSequences[4].adSequence = {vendor ? N::VENDORADSREWARDEDVIDEO : N::ADMOBREWARDEDVIDEO};
            });
            s.run(3.0);
            s.ads().ShowSequence(4);
            ASSERT_TRUE(s.packages().adOverlay().showing()) << c.how;
            EXPECT_TRUE(s.e().Find("AdNetworkName"));
            c.end(s);
            EXPECT_FALSE(s.packages().adOverlay().showing()) << c.how;
            EXPECT_EQ(s.e().trace().count("ManageAllRewards"), c.rewards)
                << c.how << (vendor ? " (vendor)" : " (AdMob)");
        }
    }
}

TEST(AdPresentation, AClosedAdMobVideoIsLoadedAgainAtOnce) {
    ServiceScene s;
    s.run(3.0);
    RewardBasedVideoAd& video = s.packages().admob().rewardBasedVideo();
    ASSERT_TRUE(video.IsLoaded());
    s.ads().ShowSequence(4);
    // The ad is used up as soon as it is shown, not when it is closed.
    EXPECT_FALSE(video.IsLoaded());
    // Skipped instead of finished, so the reload is shown not to depend on a reward.
    s.packages().adOverlay().skip();
    s.run(1.0);
    EXPECT_TRUE(video.IsLoaded());
}

TEST(AdPresentation, TheAudienceInterstitialIsReplacedAfterItShows) {
    ServiceScene s({}, [](AdManager& m) {
        m.adSequences[0] = {0, {N::FACEBOOKINTERSTITIAL}, N::EMPTY, false, true};
    });
    s.run(3.0);
    ASSERT_TRUE(s.ads().isLoaded);
    // Keeps its own hold on the first ad, so that it can still be asked whether it was disposed
    // and compared with its replacement.
    auto first = s.ads().interstitialAd;
    s.ads().ShowSequence(0);
    EXPECT_FALSE(s.ads().isLoaded);
    s.packages().adOverlay().close();
    EXPECT_TRUE(s.ads().didClose);
    EXPECT_TRUE(first->disposed());
    // Closing the ad resumes the engine, so game time runs again and the delayed reload comes due
    // within these 6 s.
    s.run(6.0);  // the reload is a delayed call of 5 s game time
    EXPECT_NE(s.ads().interstitialAd, first);
    EXPECT_TRUE(s.ads().isLoaded);
}

TEST(AdPresentation, APressOnTheAdIsReportedToItsNetwork) {
    ServiceScene s;
    int clicks = 0, left = 0;
    s.run(3.0);
    // Handlers belong to one ad object, so they are added to the one that is about to be shown; a
    // replacement would not carry them.
    s.ads().interstitialAd->InterstitialAdDidClick.add([&] { ++clicks; });
    ASSERT_TRUE(s.ads().showAdNetwork(N::FACEBOOKINTERSTITIAL));
    ASSERT_TRUE(s.click("AdVisit"));
    s.packages().adOverlay().close();
    // This interstitial has to be requested by hand, unlike the one above, which is ready after
    // the launch.
    s.ads().adMob.RequestInterstitial("unit");
    s.run(1.0);
    s.ads().adMob.interstitial->OnAdLeavingApplication.add([&] { ++left; });
    ASSERT_TRUE(s.ads().adMob.ShowInterstitial());
    ASSERT_TRUE(s.click("AdVisit"));
    EXPECT_TRUE(s.packages().adOverlay().showing()) << "the ad stays until closed";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(left, 1);
}

TEST(AdPresentation, AnAdAskedForWhileAnotherShowsFollowsIt) {
    ServiceScene s;
    s.run(3.0);
    s.ads().adMob.RequestInterstitial("unit");
    s.run(1.0);
    ASSERT_TRUE(s.ads().showAdNetwork(N::FACEBOOKINTERSTITIAL));
    // The answer is true although another ad is on screen: the ad has been accepted and waits for
    // its turn.
    ASSERT_TRUE(s.ads().adMob.ShowInterstitial());
    EXPECT_EQ(s.packages().adOverlay().showingNetwork(), kAudience);
    s.packages().adOverlay().close();
    ASSERT_TRUE(s.packages().adOverlay().showing());
    EXPECT_EQ(s.packages().adOverlay().showingNetwork(), kAdMob);
    // The game stays suspended across the change from one ad to the next and resumes after the
    // last is closed.
    EXPECT_TRUE(s.e().suspended());
    s.packages().adOverlay().close();
    EXPECT_FALSE(s.e().suspended());
    EXPECT_FALSE(s.ads().adMob.interstitialShowed) << "its close event arrived, so the next one can show";
}

// --- banners ---

int bannerLoads(ServiceScene& s) {
    int n = 0;
    // The comparison adds 1 for a banner and 0 for any other kind of load.
    for (const auto& l : s.packages().admob().loads()) n += l.kind == "banner";
    return n;
}

TEST(Banners, ShowingFlagsRequestOneViewPerShowAndHideOnlyWhatWasShown) {
    ServiceScene s;
    AdManager& m = s.ads();
    m.HideBanner02();  // never shown: nothing changes
    EXPECT_FALSE(m.isShowingBanner02);
    EXPECT_EQ(m.adMob.bannerView02, nullptr);
    m.ShowBanner();
    m.ShowBanner();
    // The second call finds the banner already flagged as showing and makes no new request.
    EXPECT_EQ(bannerLoads(s), 1);
    EXPECT_TRUE(m.isShowingBanner);
    auto first = m.adMob.bannerView;
    m.HideBanner();
    EXPECT_FALSE(m.isShowingBanner);
    EXPECT_FALSE(first->visible());
    m.ShowBanner();
    EXPECT_EQ(bannerLoads(s), 2);
    // Hiding gives up the old view, so showing again loads another one instead of bringing the
    // first back.
    EXPECT_NE(m.adMob.bannerView, first);
    m.ShowAdmobBannerRectangle();
    EXPECT_TRUE(m.isShowingRectangle);
    EXPECT_EQ(m.adMob.bannerViewRectangle->position(), AdPosition::BottomLeft);
    EXPECT_EQ(m.adMob.bannerViewRectangle->size().height, 250);
    // All three calls are traced, though they led to just two loads.
    EXPECT_EQ(s.e().trace().count("ShowBanner"), 3);
}

TEST(Banners, AShownBannerIsDrawnOnceLoadedAndAFailedOneStaysFlagged) {
    ServiceScene s;
    s.ads().ShowBanner();
    // Nothing has run since the request, so the view exists but has no ad to draw yet.
    EXPECT_FALSE(s.ads().adMob.bannerView->drawn());
    s.run(1.0);
    EXPECT_TRUE(s.ads().adMob.bannerView->drawn());
    GameObject* view = s.e().Find("AdBanner(" + s.ads().admobBannerID + ")");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->get<UIRect>()->anchor, Anchor::Bottom);
    EXPECT_EQ(view->findChild("AdBannerLabel")->get<Text>()->text, "Test ad");
    s.ads().HideBanner();
    // Find sees active objects, so this holds whether the hidden view was removed or switched off.
    EXPECT_FALSE(s.e().Find("AdBanner(" + s.ads().admobBannerID + ")"));

    s.packages().fill().failNext(AdSource::AdmobBanner, 1);
    s.ads().ShowBanner02();
    s.run(1.0);
    EXPECT_FALSE(s.ads().adMob.bannerView02->drawn());
    // The flag records that the banner was asked for, not that an ad is visible, so a failed load
    // leaves it set.
    EXPECT_TRUE(s.ads().isShowingBanner02);
}

}  // namespace
}  // namespace sl
