/*
 * Creates a scene's ad manager, reward and game-services objects, configures the ad and
 * game-services ones, and registers the product list with the in-app store. The settings are plain
 * member writes made right after a component is added. AdManager::ShowSequence picks a ring by its
 * position in the list, so the order of the rings is part of what callers rely on.
 */
#include "scenes/service_objects.h"

#include "platform/packages/packages.h"
#include "scenes/store_products.h"
#include "services/ad_manager.h"
#include "services/gpg_manager.h"
#include "services/reward_manager.h"

namespace sl {
namespace {

using N = AdNetwork;

// The ring is taken by value and moved in; the position counter keeps its own starting value. With
// skipFirst, ShowSequence can pass over a first request without showing anything.
AdSequence sequence(std::vector<AdNetwork> ring, AdNetwork failOver, bool skipFirst) {
    AdSequence s;
    s.adSequence = std::move(ring);
    s.failOver = failOver;
    s.skipFirst = skipFirst;
    return s;
}

void configureAds(AdManager& m) {
    // AdManager::Start turns these three into the midnight from which ShowAdsForTimeCheck answers
    // true.
    m.Day = 1;
    m.Month = 3;
    m.Year = 2026;
    // 0: main menu "Play", free-roam gift; 1: mode selection; 2: level panels; 3: "Home";
    // 4: rewarded videos, shown at the first request since the player asked for one. Each failover
    // is a network outside its ring, so a slot with nothing ready always has a second chance.
    m.adSequences = {
        sequence({N::ADMOBINTERSTITIAL, N::FACEBOOKINTERSTITIAL}, N::VENDORADS, true),
        sequence({N::FACEBOOKINTERSTITIAL, N::ADMOBINTERSTITIAL}, N::VENDORADS, true),
        sequence({N::ADMOBINTERSTITIAL, N::FACEBOOKINTERSTITIAL}, N::VENDORADS, true),
        sequence({N::VENDORADS, N::ADMOBINTERSTITIAL}, N::FACEBOOKINTERSTITIAL, true),
        sequence({N::ADMOBREWARDEDVIDEO}, N::VENDORADSREWARDEDVIDEO, false),
    };
    m.admobBannerPosition = AdPosition::Bottom;
    m.admobBannerPosition02 = AdPosition::Top;
    m.admobBannerRectanglePosition = AdPosition::BottomLeft;
    m.aSAdmobBannerID = "ca-app-pub-3940256099942544/6300978111";
    m.aSAdmobBannerID02 = "ca-app-pub-3940256099942544/6300978112";
    m.aSAdmobRectangleBannerID = "ca-app-pub-3940256099942544/6300978113";
    m.aSAdmobInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    m.aSAdmobRewardedID = "ca-app-pub-3940256099942544/5224354917";
    m.aSVendorAdsID = "3012345";
    m.FbInterstitialID = "stuntline_interstitial_placement";
}

void configureStore(Engine& engine) {
    InAppStore& store = Packages::of(engine).store();
    // The handler name is not handed to the store; storeProductFor leads from a handler back to
    // its product.
    for (const auto& p : storeProducts()) store.addProduct({p.productId, p.title, p.price});
}

}  // namespace

void addServiceObjects(Engine& engine) {
    configureAds(engine.CreateObject("AdManager").add<AdManager>());
    engine.CreateObject("RewardManager").add<RewardManager>();
    GPGManager& gpg = engine.CreateObject("GPGManager").add<GPGManager>();
    gpg.LeaderboardID = "stuntline_best_score";
    // The numbers carry no leading zero: the ids end in _1 up to _23.
    for (int i = 1; i <= 23; ++i) gpg.AchievementIDs.push_back("stuntline_achievement_" + std::to_string(i));
    configureStore(engine);
}

}  // namespace sl
