#pragma once
// The Audience Network interstitial in test mode: load, loaded, failed, impression, click, closed,
// activity destroyed and dispose. A disposed interstitial raises nothing more.
#include <memory>
#include <string>

#include "platform/engine/event.h"
#include "platform/packages/ad_fill.h"
#include "platform/packages/ad_overlay.h"
#include "platform/packages/load_timer.h"

namespace sl {

class GameObject;

class AudienceInterstitial : public std::enable_shared_from_this<AudienceInterstitial> {
public:
    AudienceInterstitial(AdFill& fill, LoadTimer& timer, AdOverlay& overlay, std::string placementId)
        : fill_(fill), timer_(timer), overlay_(overlay), placementId_(std::move(placementId)) {}

    Event<> InterstitialAdDidLoad;
    Event<const std::string&> InterstitialAdDidFailWithError;
    Event<> InterstitialAdWillLogImpression;
    Event<> InterstitialAdDidClick;
    Event<> InterstitialAdDidClose;
    Event<> interstitialAdActivityDestroyed;

    // Ties the ad to the scene object that shows it (the client keeps nothing of it).
    void Register(GameObject&) {}
    void LoadAd();
    bool IsValid() const { return loaded_ && !disposed_; }
    // False when nothing is loaded or another ad is on screen.
    bool Show();
    void Dispose() { disposed_ = true; }
    bool disposed() const { return disposed_; }
    const std::string& placementId() const { return placementId_; }

private:
    AdFill& fill_;
    LoadTimer& timer_;
    AdOverlay& overlay_;
    std::string placementId_;
    bool loaded_ = false, disposed_ = false;
};

class AudienceNetwork {
public:
    AudienceNetwork(AdFill& fill, LoadTimer& timer, AdOverlay& overlay)
        : fill_(fill), timer_(timer), overlay_(overlay) {}
    std::shared_ptr<AudienceInterstitial> createInterstitial(const std::string& placementId) {
        ++created_;
        return std::make_shared<AudienceInterstitial>(fill_, timer_, overlay_, placementId);
    }
    int interstitialsCreated() const { return created_; }

private:
    AdFill& fill_;
    LoadTimer& timer_;
    AdOverlay& overlay_;
    int created_ = 0;
};

}  // namespace sl
