#pragma once
// The four free-cash offers: each counts completed rewarded videos in its own stored counter and,
// once the counter reaches its threshold, pays coins into "earn", shows the reward popup and starts
// counting again. The numbers in the names are not the amounts: offer 1 pays 5000, 2 pays 10000,
// 3 pays 15000 and 4 pays 20000.
#include "core/prefs_keys.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class FreeCashOffer : public Component {
public:
    int ad = 0;  // just paid out; cleared 5 s later
    Ref<Text> AdsText;
    Ref<GameObject> FreeCashPopup;
    Ref<Text> FreeCashText;

    void OnEnable() override;
    void ResetAD() { ad = 0; }

protected:
    struct Terms {
        const char* counterKey;
        int threshold;
        int coins;
        int rewardType;
    };
    explicit FreeCashOffer(Terms terms) : terms_(terms) {}
    void payoutStep();
    const Terms terms_;
};

class FreeCash1 : public FreeCashOffer {
public:
    FreeCash1() : FreeCashOffer({pref_keys::kAdsIncrement2000, 3, 5000, 1}) {}
    // The offer's button: marks the offer pending and asks for a rewarded video (sequence 4).
    void WatchAdFor2000();
    void LateUpdate() override { payoutStep(); }
};

class FreeCash2 : public FreeCashOffer {
public:
    FreeCash2() : FreeCashOffer({pref_keys::kAdsIncrement5000, 5, 10000, 2}) {}
    void WatchAdFor5000();
    void LateUpdate() override { payoutStep(); }
};

class FreeCash3 : public FreeCashOffer {
public:
    FreeCash3() : FreeCashOffer({pref_keys::kAdsIncrement10000, 10, 15000, 3}) {}
    void WatchAdFor15000();
    void Update() override { payoutStep(); }
};

class FreeCash4 : public FreeCashOffer {
public:
    FreeCash4() : FreeCashOffer({pref_keys::kAdsIncrement20000, 20, 20000, 4}) {}
    void WatchAdFor50000();
    void Update() override { payoutStep(); }
};

}  // namespace sl
