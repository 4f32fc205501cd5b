#include "platform/packages/admob_client.h"

#include <algorithm>

#include "platform/packages/overlay_ui.h"

namespace sl {
namespace {

// The client sizes views in density-independent pixels; on the canvas's 1280 x 720 reference a
// landscape phone's dp is about 1.6 reference pixels.
constexpr float kDpToReference = 1.6f;

// Where a banner is anchored and which way it is shifted so that it lies inside the screen.
struct Placement {
    Anchor anchor;
    Vec2 towardsCentre;  // unit direction from the anchor point into the screen
};

Placement placementOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {Anchor::Top, {0.f, -1.f}};
        case AdPosition::Bottom:
            return {Anchor::Bottom, {0.f, 1.f}};
        case AdPosition::TopLeft:
            return {Anchor::TopLeft, {1.f, -1.f}};
        case AdPosition::TopRight:
            return {Anchor::TopRight, {-1.f, -1.f}};
        case AdPosition::BottomLeft:
            return {Anchor::BottomLeft, {1.f, 1.f}};
        case AdPosition::BottomRight:
            return {Anchor::BottomRight, {-1.f, 1.f}};
        case AdPosition::Center:
            return {Anchor::Center, {0.f, 0.f}};
    }
    // Reached only by a value outside the enumerators above, which is treated as Bottom.
    return {Anchor::Bottom, {0.f, 1.f}};
}

}  // namespace

// A 320 x 50 banner becomes 512 x 80 reference pixels.
Vec2 AdSize::referenceSize() const {
    return {static_cast<float>(width) * kDpToReference, static_cast<float>(height) * kDpToReference};
}

// --- banner views ---

BannerView::BannerView(AdMobParts parts, std::string adUnitId, AdSize size, AdPosition position)
    : parts_(parts), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// The view belongs to the engine, so dropping the banner alone would leave it on screen.
BannerView::~BannerView() {
    if (view_) parts_.engine.Destroy(*view_);
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    parts_.loads.push_back({"banner", adUnitId_, request});
    std::weak_ptr<BannerView> weak = weak_from_this();
    // Decided at the request, not at completion, so changing the fill settings during the latency
    // does not affect a load under way.
    bool fills = parts_.fill.nextLoadFills(AdSource::AdmobBanner);
    parts_.timer.after(parts_.fill.latency, [weak, fills] {
        auto self = weak.lock();
        // The banner may have been released or destroyed during the latency; then neither event is
        // raised.
        if (!self || self->destroyed_) return;
        if (fills) {
            self->loaded_ = true;
            self->redraw();
            self->OnAdLoaded.raise();
        } else {
            // A failed reload leaves loaded_ as it was, so a banner already on screen stays there.
            self->OnAdFailedToLoad.raise("No fill");
        }
    });
}

// May be called before the load completes: the wish is remembered, and the load callback draws the
// view.
void BannerView::Show() {
    visible_ = true;
    redraw();
}

void BannerView::Hide() {
    visible_ = false;
    redraw();
}

// Final: later loads are refused, pending ones are ignored, and Show no longer brings the view
// back.
void BannerView::Destroy() {
    destroyed_ = true;
    visible_ = false;
    redraw();
}

void BannerView::redraw() {
    bool want = visible_ && loaded_ && !destroyed_;
    if (!want) {
        if (view_) parts_.engine.Destroy(*view_);
        view_.reset();
        return;
    }
    if (view_) return;
    Vec2 size = size_.referenceSize();
    Placement p = placementOf(position_);
    GameObject& view = overlay::box(overlay::canvas(parts_.engine), "AdBanner(" + adUnitId_ + ")", p.anchor,
                                    p.towardsCentre * size * 0.5f, size, Color::hex(0xF4F4F4));
    // The label grows with the view's height, but on a medium rectangle it stays a label.
    overlay::text(view, "AdBannerLabel", "Test ad", Anchor::Stretch, Vec2(0.f), Vec2(8.f),
                  std::min(size.y * 0.35f, 40.f), Color::hex(0x1B2A4A))
        .bold = true;
    overlay::text(view, "AdBannerNetwork", "AdMob", Anchor::BottomRight, Vec2(-52.f, 16.f), Vec2(96.f, 30.f),
                  24.f, Color::hex(0x5A5A6A));
    view_ = Ref<GameObject>(view);
}

// --- interstitials ---

InterstitialAd::InterstitialAd(AdMobParts parts, std::string adUnitId)
    : parts_(parts), adUnitId_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    parts_.loads.push_back({"interstitial", adUnitId_, request});
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    // Uses up a forced failure now, so these are spent in the order of the requests.
    bool fills = parts_.fill.nextLoadFills(AdSource::AdmobInterstitial);
    parts_.timer.after(parts_.fill.latency, [weak, fills] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        if (fills) {
            self->loaded_ = true;
            self->OnAdLoaded.raise();
        } else {
            self->OnAdFailedToLoad.raise("No fill");
        }
    });
}

void InterstitialAd::Show() {
    // Without a loaded ad nothing happens and no event is raised.
    if (!IsLoaded()) return;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    AdPresentation ad;
    ad.network = "AdMob";
    // How the ad ended does not matter here; the weak pointer keeps a waiting ad from prolonging
    // the life of its owner object.
    ad.ended = [weak](AdEnding) {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdClosed.raise();
    };
    ad.visited = [weak] {
        if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdLeavingApplication.raise();
    };
    bool shown = parts_.overlay.show(std::move(ad));
    if (!shown) return;
    // One load pays for one showing; the next Show needs a new LoadAd.
    loaded_ = false;
    // The overlay also accepts an ad that has to queue, so this event can come before the ad is on
    // screen.
    OnAdOpening.raise();
}

// --- the rewarded video ---

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    // Holds at most one video: a request while one is loading or ready is dropped without an event
    // or a log entry.
    if (loading_ || loaded_) return;
    parts_.loads.push_back({"rewarded", adUnitId, request});
    loading_ = true;
    // Numbers the load so that its callback acts only while it is still the latest one.
    uint64_t generation = ++generation_;
    bool fills = parts_.fill.nextLoadFills(AdSource::AdmobRewarded);
    // Captures this directly, so the object must still exist when the timer fires.
    parts_.timer.after(parts_.fill.latency, [this, generation, fills] {
        if (generation != generation_) return;
        loading_ = false;
        loaded_ = fills;
        if (fills)
            OnAdLoaded.raise();
        else
            OnAdFailedToLoad.raise("No fill");
    });
}

void RewardBasedVideoAd::Show() {
    if (!loaded_) return;
    bool shown = parts_.overlay.show({"AdMob rewarded video",
                                      true,
                                      [this](AdEnding ending) {
                                          // Only a video watched to the end earns the reward,
                                          // which is raised before the closing event; a skipped
                                          // one just closes.
                                          if (ending == AdEnding::Finished) OnAdRewarded.raise(Reward{});
                                          OnAdClosed.raise();
                                      },
                                      {}});
    if (!shown) return;
    // Cleared before the events, so a handler of OnAdOpening can already request the next video.
    loaded_ = false;
    OnAdOpening.raise();
    OnAdStarted.raise();
}

// --- the client ---

AdMobClient::AdMobClient(Engine& engine, AdFill& fill, LoadTimer& timer, AdOverlay& overlay)
    : engine_(engine), fill_(fill), timer_(timer), overlay_(overlay), rewarded_(parts()) {}

AdMobParts AdMobClient::parts() {
    return {engine_, fill_, timer_, overlay_, loads_};
}

void AdMobClient::Initialize(std::function<void()> completed) {
    initialized_ = true;
    // Runs before Initialize returns, so the caller's state must be ready by then; an empty
    // callback is allowed.
    if (completed) completed();
}

std::shared_ptr<BannerView> AdMobClient::createBanner(const std::string& adUnitId, AdSize size,
                                                      AdPosition position) {
    // Shared ownership is required, because LoadAd takes a weak pointer to the banner itself.
    return std::make_shared<BannerView>(parts(), adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> AdMobClient::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<InterstitialAd>(parts(), adUnitId);
}

}  // namespace sl
