/*
 * Maps source names, matched exactly, to ad sources and decides the outcome of each simulated
 * load.
 */
#include "platform/packages/ad_fill.h"

namespace sl {

std::optional<AdSource> parseAdSource(std::string_view name) {
    if (name == "admob-interstitial") return AdSource::AdmobInterstitial;
    if (name == "admob-rewarded") return AdSource::AdmobRewarded;
    if (name == "admob-banner") return AdSource::AdmobBanner;
    if (name == "audience") return AdSource::Audience;
    if (name == "vendor") return AdSource::Vendor;
    if (name == "vendor-rewarded") return AdSource::VendorRewarded;
    return std::nullopt;
}

bool AdFill::nextLoadFills(AdSource source) {
    Setting& s = at(source);
    // Forced failures come first: after failNext(source, 2) two loads fail even if fills is true,
    // and the third follows fills.
    if (s.failNext > 0) {
        --s.failNext;
        return false;
    }
    return s.fills;
}

}  // namespace sl
