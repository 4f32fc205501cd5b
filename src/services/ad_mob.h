#pragma once
// The AdMob wrapper: owns the three banner slots' views and the interstitial, builds the request
// they all load with (one extra, "color_bg" = "9B30FF"), and reloads a failed interstitial at once
// until 20 failures of the run have been used; the 21st stops it for the rest of the run.
#include <memory>
#include <string>

#include "platform/packages/admob_client.h"

namespace sl {

class AdMob {
public:
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> bannerView02;
    std::shared_ptr<BannerView> bannerViewRectangle;
    std::shared_ptr<InterstitialAd> interstitial;
    bool interstitialShowed = false;
    bool interstitialStopped = false;
    int interstitialFailedCounter = 0;
    std::string interstitialID;

    void RequestBanner(const std::string& adID, AdSize adSize, AdPosition adPosition);
    void RequestBanner02(const std::string& adID, AdSize adSize, AdPosition adPosition);
    void RequestBannerRectangle(const std::string& adID, AdSize adSize, AdPosition adPosition);
    void RequestInterstitial(const std::string& adID);
    void ReinitializeIterstitial();
    // True when an interstitial was shown now.
    bool ShowInterstitial();
    AdRequest createAdRequest() const;

    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialClosed();

private:
    static AdMobClient& client();
};

}  // namespace sl
