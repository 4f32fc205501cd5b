#pragma once
// The engine vendor's ad network in test mode: supported on the device, initialised with a game id
// (it initialises itself at launch with the project's id), an ad ready per placement, and a show
// whose result is finished, skipped or failed. Placements load again after every show; a failed
// load is retried after a pause.
#include <functional>
#include <map>
#include <string>

#include "platform/packages/ad_fill.h"
#include "platform/packages/ad_overlay.h"
#include "platform/packages/load_timer.h"

namespace sl {

enum class ShowResult { Finished, Skipped, Failed };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

class VendorAds {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr const char* kProjectGameId = "1234567";

    VendorAds(AdFill& fill, LoadTimer& timer, AdOverlay& overlay);

    bool isSupported() const { return supported; }
    bool isInitialized() const { return initialized_; }
    void Initialize(const std::string& gameId, bool testMode = true);
    const std::string& gameId() const { return gameId_; }
    // An empty placement is the default one.
    bool IsReady(const std::string& placement = {}) const;
    void Show(const std::string& placement = {}, ShowOptions options = {});

    bool supported = true;
    float retrySeconds = 3.f;

private:
    std::string resolve(const std::string& placement) const;
    void load(const std::string& placement);

    AdFill& fill_;
    LoadTimer& timer_;
    AdOverlay& overlay_;
    bool initialized_ = false;
    std::string gameId_;
    std::map<std::string, bool> ready_;
};

}  // namespace sl
