#pragma once
// Test-mode fill settings of the simulated ad networks: whether a load fills, and a number of
// next loads that fail whatever the fill says. Loads complete after `latency` seconds of real time.
#include <array>
#include <optional>
#include <string_view>

namespace sl {

enum class AdSource { AdmobInterstitial, AdmobRewarded, AdmobBanner, Audience, Vendor, VendorRewarded };

// "admob-interstitial", "admob-rewarded", "admob-banner", "audience", "vendor", "vendor-rewarded".
std::optional<AdSource> parseAdSource(std::string_view name);

class AdFill {
public:
    void setFills(AdSource source, bool fills) { at(source).fills = fills; }
    void failNext(AdSource source, int loads) { at(source).failNext = loads < 0 ? 0 : loads; }
    // Decides the outcome of one load (and uses up one forced failure).
    bool nextLoadFills(AdSource source);
    float latency = 0.5f;

private:
    struct Setting {
        bool fills = true;
        int failNext = 0;
    };
    Setting& at(AdSource s) { return settings_[static_cast<size_t>(s)]; }
    std::array<Setting, 6> settings_{};
};

}  // namespace sl
