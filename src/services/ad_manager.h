#pragma once
// The ad manager: numbered ad sequences with failover, three banner slots and the release-date
// gate. Every screen reaches it through Instance(). Each call a screen makes is recorded in the
// trace ("ShowSequence(2)", "ShowBanner", ...).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/date_time.h"
#include "platform/engine/engine.h"
#include "platform/packages/audience_network.h"
#include "platform/packages/vendor_ads.h"
#include "services/ad_mob.h"
#include "services/ad_sequence.h"

namespace sl {

// The reference pixels the banners asked to show take at each edge of the screen, with a small
// margin: a corner view takes its side's column, a top or bottom one its strip.
struct BannerStrips {
    float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
};

class AdManager : public Component {
public:
    // The live manager; the accessor finds one in the loaded scenes when none is set, and runs the
    // one-time initialisation on whatever it returns.
    static AdManager* Instance();
    static Ref<AdManager> _instance;

    // --- deployment settings ---
    int Day = 1, Month = 1, Year = 2019;  // release date of the build, local calendar date
    std::vector<AdSequence> adSequences;  // indexed by sequence id
    AdPosition admobBannerPosition = AdPosition::Bottom;
    AdPosition admobBannerPosition02 = AdPosition::Top;
    AdPosition admobBannerRectanglePosition = AdPosition::BottomLeft;
    std::string aSAdmobBannerID, aSAdmobBannerID02, aSAdmobRectangleBannerID;
    std::string aSAdmobInterstitialID, aSAdmobRewardedID;
    std::string aSVendorAdsID;
    std::string FbInterstitialID;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True from local midnight at the start of the release date on.
    bool ShowAdsForTimeCheck();
    // Shows the next ad of a sequence: the ring's entry at the cursor, else its failover.
    void ShowSequence(int sequenceId);
    // Shows one ad of the slot; true when shown, or when the slot shows nothing by definition.
    bool showAdNetwork(AdNetwork network);
    // Shows the current sequence's failover when it differs from `current`.
    void ShowDefaultFailover(AdNetwork current);
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();
    void initializeAdmobBanner();
    void initializeAdmobBanner02();
    void initializeAdmobBannerRectangle();
    // Where the banners asked to show are (or will be once loaded), for screens that lay their
    // content out around them.
    BannerStrips bannerStrips() const;
    // Loads the AdMob rewarded video with a plain request.
    void RequestRewardBasedVideo();
    // A rewarded video was watched to the end: the reward dispatcher grants what is pending.
    void RewardedAdReward();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();

    // --- state ---
    DateTime releaseDate = DateTime::minValue();
    int currentSeqNum = 0;
    bool isShowingBanner = false, isShowingBanner02 = false, isShowingRectangle = false;
    bool initialized = false;
    std::string admobBannerID, admobBannerID02, admobInterstitialID, vendorAdsID;
    bool initAdmobInterstitial = false;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    std::shared_ptr<AudienceInterstitial> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    AdMob adMob;

private:
    void initialize();
    void LoadFbInterstitial();
    bool ShowFbInterstitial();
    void initializeAdmobInterstitial();
    bool ShowAdmobInterstitial();
    bool ShowAdmobRewardedVideo();
    void initializeVendorAds();
    bool ShowVendorAds();
    bool ShowVendorRewardedVideo(const std::string& zone);
    void AdCallbackhandler(ShowResult result);
    void ShowFailover(AdNetwork current, AdNetwork failOver);

    // What tells one banner slot from the others; the three show and hide alike.
    struct BannerSlot {
        const char* showCall;  // the trace entries of its Show and Hide operations
        const char* hideCall;
        bool AdManager::*showing;
        void (AdManager::*request)();  // requests a fresh view into `view`
        std::shared_ptr<BannerView> AdMob::*view;
    };
    static const BannerSlot kMainBanner, kSecondBanner, kRectangle;
    // Shows the slot's banner in a fresh view unless it is on show already.
    void showBanner(const BannerSlot& slot);
    // Hides the slot's view, when it has one.
    void hideBanner(const BannerSlot& slot);
};

}  // namespace sl
