/*
 * Creates the banners and the interstitial through the shared AdMob client and keeps the
 * interstitial supplied for the next show. Each request builds a new view, attaches its handlers
 * if it has some, then starts the load. The interstitial runs in a loop: a close or a failed load
 * leads back to RequestInterstitial with the remembered ID, until the failure counter ends the
 * retries. ShowInterstitial reads the flags that this loop sets.
 */
#include "services/ad_mob.h"

#include "platform/engine/log.h"
#include "platform/packages/packages.h"

namespace sl {

AdMobClient& AdMob::client() {
    return Packages::of(engine()).admob();
}

AdRequest AdMob::createAdRequest() const {
    AdRequest request;
    request.extras["color_bg"] = "9B30FF";
    return request;
}

// Handlers go on before LoadAd, so no event of this load is missed. They only log; the other two
// banner slots load without handlers.
void AdMob::RequestBanner(const std::string& adID, AdSize adSize, AdPosition adPosition) {
    bannerView = client().createBanner(adID, adSize, adPosition);
    bannerView->OnAdLoaded.add([] { log::debug("HandleAdLoaded event received"); });
    bannerView->OnAdFailedToLoad.add([](const std::string& message) {
        log::debug("HandleFailedToReceiveAd event received with message: ", message);
    });
    bannerView->OnAdOpening.add([] { log::debug("HandleAdOpened event received"); });
    bannerView->OnAdClosed.add([] { log::debug("HandleAdClosing event received"); });
    bannerView->OnAdClosed.add([] { log::debug("HandleAdClosed event received"); });
    bannerView->OnAdLeavingApplication.add([] { log::debug("HandleAdLeftApplication event received"); });
    bannerView->LoadAd(createAdRequest());
}

void AdMob::RequestBanner02(const std::string& adID, AdSize adSize, AdPosition adPosition) {
    bannerView02 = client().createBanner(adID, adSize, adPosition);
    bannerView02->LoadAd(createAdRequest());
}

void AdMob::RequestBannerRectangle(const std::string& adID, AdSize adSize, AdPosition adPosition) {
    bannerViewRectangle = client().createBanner(adID, adSize, adPosition);
    bannerViewRectangle->LoadAd(createAdRequest());
}

void AdMob::RequestInterstitial(const std::string& adID) {
    // Kept because the retry and the reload after a close have no caller to supply the ID.
    interstitialID = adID;
    interstitial = client().createInterstitial(adID);
    interstitial->OnAdLoaded.add([] { log::debug("HandleInterstitialLoaded event received"); });
    interstitial->OnAdFailedToLoad.add(
        [this](const std::string& message) { HandleInterstitialFailedToLoad(message); });
    interstitial->OnAdOpening.add([] { log::debug("HandleInterstitialOpened event received"); });
    interstitial->OnAdClosed.add([] { log::debug("HandleInterstitialClosing event received"); });
    interstitial->OnAdClosed.add([this] { HandleInterstitialClosed(); });
    interstitial->OnAdLeavingApplication.add(
        [] { log::debug("HandleInterstitialLeftApplication event received"); });
    interstitial->LoadAd(createAdRequest());
    // A fresh ad has not been shown yet, so ShowInterstitial may use it once loaded.
    interstitialShowed = false;
}

void AdMob::ReinitializeIterstitial() {
    if (interstitial) interstitial->Destroy();
    RequestInterstitial(interstitialID);
    interstitialShowed = false;
}

bool AdMob::ShowInterstitial() {
    // One request gives at most one show; after the retries have stopped, even a loaded ad is
    // refused.
    if (interstitialShowed || interstitialStopped) {
        log::debug("Interstitial already showed");
        return false;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        interstitialShowed = true;
        return true;
    }
    log::debug("Interstitial is not ready yet.");
    return false;
}

void AdMob::HandleInterstitialFailedToLoad(const std::string& message) {
    log::debug("HandleInterstitialFailedToLoad event received with message: ", message);
    // n is the count before this failure: the 20th sees n = 19 and still reloads, the 21st sees n
    // = 20 and stops. A successful load does not reset the counter.
    int n = interstitialFailedCounter;
    interstitialFailedCounter = n + 1;
    if (n > 19) {
        interstitialStopped = true;
        return;
    }
    ReinitializeIterstitial();
}

void AdMob::HandleInterstitialClosed() {
    log::debug("HandleInterstitialClosed event received");
    if (interstitial) interstitial->Destroy();
    RequestInterstitial(interstitialID);
}

}  // namespace sl
