/*
 * Tests the AdMob wrapper through the log of loads the simulated network keeps and through whether
 * an interstitial can be shown. An interstitial goes through request, load, show and close, and
 * the close starts the next load. Failed loads are counted and retried until a limit stops the
 * interstitial for good. Running the scene is what lets a pending load finish.
 */
#include <gtest/gtest.h>

#include "services/service_fixture.h"

namespace sl {
namespace {

using test::ServiceScene;

TEST(AdMobWrapper, EveryBannerAndInterstitialRequestCarriesTheExtraAndTheRewardedOneNone) {
    ServiceScene s({}, [](AdManager& m) {
        // An AdMob interstitial alone in the ring, with no skip and no failover, so the two
        // requests below reach it directly.
        m.adSequences[0] = {0, {AdNetwork::ADMOBINTERSTITIAL}, AdNetwork::EMPTY, false, true};
    });
    s.ads().ShowBanner();
    s.ads().ShowBanner02();
    s.ads().ShowAdmobBannerRectangle();
    s.ads().ShowSequence(0);  // requests the interstitial
    s.run(1.0);
    // The first call found nothing loaded and made load one; closing this ad makes load two. That
    // gives the count of 2 below.
    s.ads().ShowSequence(0);  // shows it; closing it loads a new one
    s.packages().adOverlay().close();
    s.run(1.0);
    std::map<std::string, int> kinds;
    for (const auto& load : s.packages().admob().loads()) {
        ++kinds[load.kind];
        if (load.kind == "rewarded")
            EXPECT_TRUE(load.request.extras.empty());
        else
            EXPECT_EQ(load.request.extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}))
                << load.kind;
    }
    EXPECT_EQ(kinds["banner"], 3);
    EXPECT_EQ(kinds["interstitial"], 2);
    // A lower bound, because the rewarded video is loaded by the manager itself and not by this
    // test.
    EXPECT_GE(kinds["rewarded"], 1);
}

int interstitialLoads(ServiceScene& s) {
    int n = 0;
    for (const auto& l : s.packages().admob().loads()) n += l.kind == "interstitial";
    return n;
}

TEST(AdMobWrapper, TwentyFailuresReloadAtOnceAndTheTwentyFirstStopsTheInterstitial) {
    {
        ServiceScene s;
        s.packages().fill().failNext(AdSource::AdmobInterstitial, 20);
        AdMob& admob = s.ads().adMob;
        admob.RequestInterstitial("unit");
        // One load from the request and one after each of the 20 failures make the 21 counted
        // below.
        s.run(30.0);  // 20 failures, each reloading at once; the 21st load fills
        EXPECT_EQ(admob.interstitialFailedCounter, 20);
        EXPECT_FALSE(admob.interstitialStopped);
        EXPECT_EQ(interstitialLoads(s), 21);
        EXPECT_TRUE(admob.ShowInterstitial());
    }
    ServiceScene t;
    t.packages().fill().failNext(AdSource::AdmobInterstitial, 21);
    AdMob& stopped = t.ads().adMob;
    stopped.RequestInterstitial("unit");
    t.run(30.0);
    EXPECT_EQ(stopped.interstitialFailedCounter, 21);
    // The limit lies between 20 and 21 failures: the 21st sets the stop, which a later successful
    // load does not clear.
    EXPECT_TRUE(stopped.interstitialStopped);
    EXPECT_EQ(interstitialLoads(t), 21);  // no reload after the 21st failure
    stopped.RequestInterstitial("unit");  // even a load that succeeds later cannot be shown
    t.run(1.0);
    EXPECT_FALSE(stopped.ShowInterstitial());
}

TEST(AdMobWrapper, AShownInterstitialAnswersFalseUntilItsReplacementHasLoaded) {
    ServiceScene s;
    AdMob& admob = s.ads().adMob;
    admob.RequestInterstitial("unit");
    EXPECT_FALSE(admob.ShowInterstitial());  // still loading
    s.run(1.0);
    EXPECT_TRUE(admob.ShowInterstitial());
    // The ad is still open and marked as shown, which blocks a second show until the close event
    // arrives.
    EXPECT_FALSE(admob.ShowInterstitial());  // before the close event
    auto shown = admob.interstitial;
    s.packages().adOverlay().close();
    EXPECT_NE(admob.interstitial, shown);
    EXPECT_FALSE(admob.interstitialShowed);
    // The close has cleared the mark and put a new ad in place, but that one is still loading, so
    // the answer is false for a different reason than before.
    EXPECT_FALSE(admob.ShowInterstitial());
    s.run(1.0);
    EXPECT_TRUE(admob.ShowInterstitial());
}

TEST(AdMobWrapper, ASecondBannerRequestOnlyReplacesTheReference) {
    ServiceScene s;
    AdMob& admob = s.ads().adMob;
    admob.RequestBanner("a", AdSize::Banner(), AdPosition::Top);
    // Kept here because the wrapper is about to let go of it, and its visibility has to be read
    // afterwards.
    auto first = admob.bannerView;
    first->Show();
    admob.RequestBanner("b", AdSize::Banner(), AdPosition::Top);
    EXPECT_EQ(admob.bannerView->adUnitId(), "b");
    EXPECT_TRUE(first->visible());  // not hidden by the wrapper
}

}  // namespace
}  // namespace sl
