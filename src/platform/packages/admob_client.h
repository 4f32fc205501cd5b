#pragma once
// The AdMob client in test mode: banner views by ad unit, size and position, interstitials and the
// shared rewarded-video object, each with its load, loaded, failed-to-load, opening, closed (and
// rewarded) events. Every load is kept in `loads()` with its request, so the extras can be checked.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/packages/ad_fill.h"
#include "platform/packages/ad_overlay.h"
#include "platform/packages/load_timer.h"

namespace sl {

struct AdRequest {
    std::map<std::string, std::string> extras;
};

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    // The view's size on the UI canvas, in reference pixels (screens lay their controls around it).
    Vec2 referenceSize() const;
};

// The client's position codes.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

struct AdLoadRecord {
    std::string kind;  // "banner", "interstitial", "rewarded"
    std::string adUnitId;
    AdRequest request;
};

struct AdMobParts {
    Engine& engine;
    AdFill& fill;
    LoadTimer& timer;
    AdOverlay& overlay;
    std::vector<AdLoadRecord>& loads;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdMobParts parts, std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    // A shown view appears once it has loaded.
    void Show();
    void Hide();
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    // True while the view is drawn on the screen.
    bool drawn() const { return static_cast<bool>(view_); }

private:
    void redraw();
    AdMobParts parts_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false, visible_ = false, destroyed_ = false;
    Ref<GameObject> view_;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(AdMobParts parts, std::string adUnitId);
    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    void Show();
    void Destroy() { destroyed_ = true; }

private:
    AdMobParts parts_;
    std::string adUnitId_;
    bool loaded_ = false, destroyed_ = false;
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

// One object for the whole run, shared by everyone who shows rewarded videos.
class RewardBasedVideoAd {
public:
    explicit RewardBasedVideoAd(AdMobParts parts) : parts_(parts) {}
    Event<> OnAdLoaded;
    Event<const std::string&> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdStarted;
    Event<> OnAdClosed;
    Event<const Reward&> OnAdRewarded;
    Event<> OnAdLeavingApplication;

    // A load while one is under way or loaded changes nothing, as the client does.
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    bool IsLoaded() const { return loaded_; }
    void Show();

private:
    AdMobParts parts_;
    bool loading_ = false, loaded_ = false;
    uint64_t generation_ = 0;
};

class AdMobClient {
public:
    AdMobClient(Engine& engine, AdFill& fill, LoadTimer& timer, AdOverlay& overlay);
    void Initialize(std::function<void()> completed);
    bool initialized() const { return initialized_; }
    RewardBasedVideoAd& rewardBasedVideo() { return rewarded_; }
    std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId);
    // Every load made in this run, in order.
    const std::vector<AdLoadRecord>& loads() const { return loads_; }

private:
    AdMobParts parts();
    Engine& engine_;
    AdFill& fill_;
    LoadTimer& timer_;
    AdOverlay& overlay_;
    std::vector<AdLoadRecord> loads_;
    RewardBasedVideoAd rewarded_;
    bool initialized_ = false;
};

}  // namespace sl
