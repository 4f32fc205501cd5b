#include "services/ad_manager.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/packages/packages.h"
#include "services/reward_manager.h"
#include "services/shared_instance.h"

namespace sl {

Ref<AdManager> AdManager::_instance;

// Initializes as well, so a caller that comes before Awake still finds the ids filled in. The
// result can be null.
AdManager* AdManager::Instance() {
    AdManager* m = findSharedInstance(_instance);
    if (m) m->initialize();
    return m;
}

void AdManager::Awake() {
    if (claimSharedInstance(*this, _instance)) initialize();
}

void AdManager::Start() {
    // A copy that is not the shared instance stops here, so the listeners below are added for the
    // shared manager alone.
    if (_instance.get() != this) return;
    initialize();
    gameObject().DontDestroyOnLoad();
    Invoke(&AdManager::LoadFbInterstitial, 2.f);
    Packages& packages = Packages::of(engine());
    packages.admob().Initialize([] {});
    rewardBasedVideo = &packages.admob().rewardBasedVideo();
    RequestRewardBasedVideo();
    // The listeners belong to the package's video object and may fire after this manager is gone,
    // hence the checked reference instead of a bare `this`.
    Ref<AdManager> self(this);
    rewardBasedVideo->OnAdRewarded.add([self](const Reward&) {
        if (self) self->HandleRewardBasedVideoRewarded();
    });
    rewardBasedVideo->OnAdClosed.add([self] {
        if (self) self->HandleRewardBasedVideoClosed();
    });
    // When the three numbers make no valid date, releaseDate keeps the value it had.
    if (auto date = DateTime::midnight(Year, Month, Day)) releaseDate = *date;
}

void AdManager::OnDestroy() {
    if (interstitialAd) interstitialAd->Dispose();
}

// Runs once and copies the configured ids into the working ones. The aS ids must be set before
// that; a later change to them does not reach the copies.
void AdManager::initialize() {
    if (initialized) return;
    initialized = true;
    admobBannerID = aSAdmobBannerID;
    admobBannerID02 = aSAdmobBannerID02;
    admobInterstitialID = aSAdmobInterstitialID;
    vendorAdsID = aSVendorAdsID;
}

bool AdManager::ShowAdsForTimeCheck() {
    engine().trace().record("ShowAdsForTimeCheck");
    // The comparison includes the release midnight itself and uses the device's local clock.
    return releaseDate <= engine().device().localNow();
}

// --- sequences ---

void AdManager::ShowSequence(int sequenceId) {
    engine().trace().record("ShowSequence(" + std::to_string(sequenceId) + ")");
    if (sequenceId < 0 || sequenceId >= static_cast<int>(adSequences.size())) return;
    currentSeqNum = sequenceId;
    AdSequence& seq = adSequences[static_cast<size_t>(sequenceId)];
    if (seq.adSequence.empty()) return;  // a ring needs at least one slot; an empty one shows nothing
    int size = static_cast<int>(seq.adSequence.size());
    // Brings a counter from outside the ring back into it. With two slots, -1 becomes (-1 + 2) % 2
    // = 1 and 5 becomes 1; the added size is needed because % keeps the minus sign.
    if (seq.count < 0 || seq.count >= size) seq.count = ((seq.count % size) + size) % size;
    AdNetwork network = seq.adSequence[static_cast<size_t>(seq.count)];
    // Returns before the counter moves, so a skipped request does not use up a slot of the ring.
    if (seq.skipFirst && seq.IsFirst()) return;
    // Moves on before the ad is tried, so a network that has nothing ready does not hold up the
    // ring at the next request.
    seq.count = (seq.count + 1) % size;
    if (showAdNetwork(network)) return;
    ShowFailover(network, seq.failOver);
}

// One extra try whose result is dropped: if the failover has nothing either, no ad is shown. A
// failover equal to the failed network is not tried again.
void AdManager::ShowFailover(AdNetwork current, AdNetwork failOver) {
    if (failOver != current) showAdNetwork(failOver);
}

// Uses the sequence last chosen by ShowSequence; an index outside the list shows nothing.
void AdManager::ShowDefaultFailover(AdNetwork current) {
    if (currentSeqNum < 0 || currentSeqNum >= static_cast<int>(adSequences.size())) return;
    ShowFailover(current, adSequences[static_cast<size_t>(currentSeqNum)].failOver);
}

// True means the request is dealt with, false sends ShowSequence to the failover.
bool AdManager::showAdNetwork(AdNetwork network) {
    switch (network) {
        case AdNetwork::ADMOBINTERSTITIAL:
            return ShowAdmobInterstitial();
        case AdNetwork::VENDORADS:
            return ShowVendorAds();
        case AdNetwork::FACEBOOKINTERSTITIAL:
            return ShowFbInterstitial();
        case AdNetwork::ADMOBREWARDEDVIDEO:
            return ShowAdmobRewardedVideo();
        case AdNetwork::VENDORADSREWARDEDVIDEO:
            return ShowVendorRewardedVideo(VendorAds::kRewardedPlacement);
        default:
            // A network without a case of its own counts as dealt with, so it does not set off the
            // failover.
            return true;
    }
}

// --- AdMob interstitial and rewarded video ---

void AdManager::initializeAdmobInterstitial() {
    if (initAdmobInterstitial) return;
    initAdmobInterstitial = true;
    adMob.RequestInterstitial(admobInterstitialID);
}

bool AdManager::ShowAdmobInterstitial() {
    // The interstitial is requested at the first attempt to show one, not at start-up.
    initializeAdmobInterstitial();
    return adMob.ShowInterstitial();
}

void AdManager::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) rewardBasedVideo = &Packages::of(engine()).admob().rewardBasedVideo();
    rewardBasedVideo->LoadAd(AdRequest{}, aSAdmobRewardedID);
}

bool AdManager::ShowAdmobRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    // Nothing is loaded yet, so this starts a load for a later request and lets the caller fall
    // back now.
    RequestRewardBasedVideo();
    return false;
}

void AdManager::RewardedAdReward() {
    // Without a reward manager the reward is dropped quietly.
    if (RewardManager* rewards = RewardManager::Instance()) rewards->ManageAllRewards();
}

void AdManager::HandleRewardBasedVideoRewarded() {
    RewardedAdReward();
}
void AdManager::HandleRewardBasedVideoClosed() {
    // Loads the next video as soon as one closes, so that it can be ready for the next request.
    RequestRewardBasedVideo();
}

// --- the vendor network ---

void AdManager::initializeVendorAds() {
    VendorAds& vendor = Packages::of(engine()).vendor();
    // Called on each show, but a network that is already initialized or unsupported is left alone.
    if (vendor.isSupported() && !vendor.isInitialized()) vendor.Initialize(vendorAdsID);
}

bool AdManager::ShowVendorAds() {
    initializeVendorAds();
    VendorAds& vendor = Packages::of(engine()).vendor();
    if (!vendor.isSupported() || !vendor.IsReady()) return false;
    vendor.Show();
    return true;
}

bool AdManager::ShowVendorRewardedVideo(const std::string& zone) {
    VendorAds& vendor = Packages::of(engine()).vendor();
    Ref<AdManager> self(this);
    // The result arrives after this method has returned, so the callback checks that the manager
    // still exists.
    ShowOptions options{[self](ShowResult result) {
        if (self) self->AdCallbackhandler(result);
    }};
    if (!vendor.IsReady(zone)) return false;
    vendor.Show(zone, options);
    return true;
}

// A reward is paid for a finished video alone; a skipped or failed one is just logged.
void AdManager::AdCallbackhandler(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            RewardedAdReward();
            break;
        case ShowResult::Skipped:
            log::debug("Video was skipped.");
            break;
        case ShowResult::Failed:
            log::debug("Video failed to show.");
            break;
    }
}

// --- the Audience Network interstitial ---

void AdManager::LoadFbInterstitial() {
    interstitialAd = Packages::of(engine()).audience().createInterstitial(FbInterstitialID);
    interstitialAd->Register(gameObject());
    Ref<AdManager> self(this);
    interstitialAd->InterstitialAdDidLoad.add([self] {
        if (!self) return;
        self->isLoaded = true;
        self->didClose = false;
    });
    interstitialAd->InterstitialAdDidFailWithError.add(
        [](const std::string& error) { log::debug("Interstitial ad failed to load with error: ", error); });
    interstitialAd->InterstitialAdWillLogImpression.add(
        [] { log::debug("Interstitial ad logged impression."); });
    interstitialAd->InterstitialAdDidClick.add([] { log::debug("Interstitial ad clicked."); });
    // The ad owns this listener, so a shared pointer in it would make the ad keep itself alive.
    std::weak_ptr<AudienceInterstitial> shown = interstitialAd;
    interstitialAd->InterstitialAdDidClose.add([self, shown] {
        if (!self) return;
        self->didClose = true;
        if (auto ad = shown.lock()) ad->Dispose();
    });
    // Logs only if the activity ends without a close event; didClose tells the two endings apart.
    interstitialAd->interstitialAdActivityDestroyed.add([self] {
        if (self && !self->didClose) {
            log::debug("Interstitial activity destroyed without being closed first.");
            log::debug("Game should resume.");
        }
    });
    interstitialAd->LoadAd();
}

bool AdManager::ShowFbInterstitial() {
    if (!isLoaded || !interstitialAd) {
        // This load serves a later request; returning false lets the failover take the current
        // one.
        LoadFbInterstitial();
        return false;
    }
    interstitialAd->Show();
    // Cleared at once, so a second request cannot show the same ad again. The next load follows
    // after a delay of 5.
    isLoaded = false;
    Invoke(&AdManager::LoadFbInterstitial, 5.f);
    return true;
}

// --- banners ---

void AdManager::initializeAdmobBanner() {
    adMob.RequestBanner(admobBannerID, AdSize::Banner(), admobBannerPosition);
}
void AdManager::initializeAdmobBanner02() {
    adMob.RequestBanner02(admobBannerID02, AdSize::Banner(), admobBannerPosition02);
}
void AdManager::initializeAdmobBannerRectangle() {
    adMob.RequestBannerRectangle(aSAdmobRectangleBannerID, AdSize::MediumRectangle(),
                                 admobBannerRectanglePosition);
}

const AdManager::BannerSlot AdManager::kMainBanner{"ShowBanner", "HideBanner", &AdManager::isShowingBanner,
                                                   &AdManager::initializeAdmobBanner, &AdMob::bannerView};
const AdManager::BannerSlot AdManager::kSecondBanner{
    "ShowBanner02", "HideBanner02", &AdManager::isShowingBanner02, &AdManager::initializeAdmobBanner02,
    &AdMob::bannerView02};
const AdManager::BannerSlot AdManager::kRectangle{
    "ShowAdmobBannerRectangle", "HideAdmobBannerRectangle", &AdManager::isShowingRectangle,
    &AdManager::initializeAdmobBannerRectangle, &AdMob::bannerViewRectangle};

void AdManager::showBanner(const BannerSlot& slot) {
    engine().trace().record(slot.showCall);
    if (this->*slot.showing) return;
    (this->*slot.request)();
    (adMob.*slot.view)->Show();
    this->*slot.showing = true;
}

void AdManager::hideBanner(const BannerSlot& slot) {
    engine().trace().record(slot.hideCall);
    BannerView* view = (adMob.*slot.view).get();
    if (!view) return;
    view->Hide();
    this->*slot.showing = false;
}

BannerStrips AdManager::bannerStrips() const {
    const Vec2 kMargin{24.f, 12.f};
    BannerStrips strips;
    for (const BannerView* view :
         {adMob.bannerView.get(), adMob.bannerView02.get(), adMob.bannerViewRectangle.get()}) {
        if (!view || !view->visible()) continue;
        Vec2 size = view->size().referenceSize() + kMargin;
        switch (view->position()) {
            case AdPosition::TopLeft:
            case AdPosition::BottomLeft:
                strips.left = std::max(strips.left, size.x);
                break;
            case AdPosition::TopRight:
            case AdPosition::BottomRight:
                strips.right = std::max(strips.right, size.x);
                break;
            case AdPosition::Bottom:
                strips.bottom = std::max(strips.bottom, size.y);
                break;
            case AdPosition::Top:
                strips.top = std::max(strips.top, size.y);
                break;
            case AdPosition::Center:
                break;
        }
    }
    return strips;
}

void AdManager::ShowBanner() {
    showBanner(kMainBanner);
}

void AdManager::HideBanner() {
    hideBanner(kMainBanner);
}

void AdManager::ShowBanner02() {
    showBanner(kSecondBanner);
}

void AdManager::HideBanner02() {
    hideBanner(kSecondBanner);
}

void AdManager::ShowAdmobBannerRectangle() {
    showBanner(kRectangle);
}

void AdManager::HideAdmobBannerRectangle() {
    hideBanner(kRectangle);
}

}  // namespace sl
