/*
 * Runs an interstitial against a timer and the shared overlay: a load reports its outcome after
 * the fill latency, and a successful show uses the loaded ad up.
 */
#include "platform/packages/audience_network.h"

namespace sl {

void AudienceInterstitial::LoadAd() {
    if (disposed_) return;
    // The timer holds only a weak pointer, so a waiting load neither keeps the ad alive nor
    // touches a freed one.
    std::weak_ptr<AudienceInterstitial> weak = weak_from_this();
    bool fills = fill_.nextLoadFills(AdSource::Audience);
    timer_.after(fill_.latency, [weak, fills] {
        auto self = weak.lock();
        if (!self || self->disposed_) return;
        if (fills) {
            self->loaded_ = true;
            self->InterstitialAdDidLoad.raise();
        } else {
            self->InterstitialAdDidFailWithError.raise("No fill");
        }
    });
}

bool AudienceInterstitial::Show() {
    if (!IsValid()) return false;
    std::weak_ptr<AudienceInterstitial> weak = weak_from_this();
    AdPresentation ad;
    ad.network = "Audience Network";
    ad.ended = [weak](AdEnding) {
        auto self = weak.lock();
        if (!self || self->disposed_) return;
        self->InterstitialAdDidClose.raise();
        self->interstitialAdActivityDestroyed.raise();
    };
    ad.visited = [weak] {
        if (auto self = weak.lock(); self && !self->disposed_) self->InterstitialAdDidClick.raise();
    };
    bool shown = overlay_.show(std::move(ad));
    if (!shown) return false;
    // Cleared only after the overlay accepts the ad; a refused show leaves it loaded for another
    // try.
    loaded_ = false;
    InterstitialAdWillLogImpression.raise();
    return true;
}

}  // namespace sl
