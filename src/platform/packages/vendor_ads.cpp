/*
 * Simulates an ad network with a ready flag per placement. Initialize() starts both loads, a
 * load's completion on the timer sets the flag, and Show() hands a ready ad to the overlay and
 * loads the next. An empty placement name stands for the default one.
 */
#include "platform/packages/vendor_ads.h"

namespace sl {

VendorAds::VendorAds(AdFill& fill, LoadTimer& timer, AdOverlay& overlay)
    : fill_(fill), timer_(timer), overlay_(overlay) {
    Initialize(kProjectGameId);
}

void VendorAds::Initialize(const std::string& gameId, bool) {
    if (initialized_ || !supported) return;
    initialized_ = true;
    gameId_ = gameId;
    load(kDefaultPlacement);
    load(kRewardedPlacement);
}

std::string VendorAds::resolve(const std::string& placement) const {
    return placement.empty() ? kDefaultPlacement : placement;
}

void VendorAds::load(const std::string& placement) {
    ready_[placement] = false;
    AdSource source = placement == kRewardedPlacement ? AdSource::VendorRewarded : AdSource::Vendor;
    // The outcome is settled when the load starts; only its report waits. A load without a fill
    // calls load() again after `retrySeconds`, so the placement keeps trying until one fills.
    bool fills = fill_.nextLoadFills(source);
    timer_.after(fills ? fill_.latency : retrySeconds, [this, placement, fills] {
        if (fills)
            ready_[placement] = true;
        else
            load(placement);
    });
}

bool VendorAds::IsReady(const std::string& placement) const {
    // Uses find() so that asking about an unknown placement answers false without adding an entry.
    auto it = ready_.find(resolve(placement));
    return initialized_ && it != ready_.end() && it->second;
}

void VendorAds::Show(const std::string& placement, ShowOptions options) {
    std::string name = resolve(placement);
    // Copied out because the overlay's closure may need it after Show() has returned.
    auto callback = options.resultCallback;
    if (!IsReady(name)) {
        if (callback) callback(ShowResult::Failed);
        return;
    }
    bool video = name == kRewardedPlacement;
    bool shown = overlay_.show({video ? "Vendor Ads rewarded video" : "Vendor Ads",
                                video,
                                [callback](AdEnding ending) {
                                    if (callback)
                                        callback(ending == AdEnding::Skipped ? ShowResult::Skipped
                                                                             : ShowResult::Finished);
                                },
                                {}});
    if (!shown) {
        if (callback) callback(ShowResult::Failed);
        return;
    }
    // Reached only when the overlay took the ad: load() clears the ready flag, so a refused show
    // leaves the ad ready for another try.
    load(name);
}

}  // namespace sl
