#include "services/free_cash.h"

#include "core/prefs_keys.h"
#include "core/totals.h"
#include "services/service_calls.h"

namespace sl {

void FreeCashOffer::OnEnable() {
    PrefsStore& prefs = engine().prefs();
    if (!prefs.HasKey(terms_.counterKey)) prefs.SetInt(terms_.counterKey, 0);
}

void FreeCashOffer::payoutStep() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(terms_.counterKey) >= terms_.threshold && ad == 0) {
        ad = 1;
        prefs.SetInt(terms_.counterKey, 0);
        totals::add(prefs, pref_keys::kEarn, terms_.coins);
        if (FreeCashText) FreeCashText->text = std::to_string(terms_.coins);
        if (FreeCashPopup) FreeCashPopup->SetActive(true);
        Invoke(&FreeCashOffer::ResetAD, 5.f);
    }
    if (AdsText) AdsText->text = std::to_string(prefs.GetInt(terms_.counterKey));
}

namespace {
template <int RewardManager::*Pending>
void requestOffer(int rewardType) {
    // Pending flag and type are set before the ad is requested, because ManageAllRewards picks the
    // offer by them.
    if (RewardManager* rewards = RewardManager::Instance()) {
        rewards->*Pending = 1;
        rewards->RewardType = rewardType;
    }
    ads::ShowSequence(4);
}
}  // namespace

void FreeCash1::WatchAdFor2000() {
    requestOffer<&RewardManager::is3000>(terms_.rewardType);
}
void FreeCash2::WatchAdFor5000() {
    requestOffer<&RewardManager::is5000>(terms_.rewardType);
}
void FreeCash3::WatchAdFor15000() {
    requestOffer<&RewardManager::is10000>(terms_.rewardType);
}
void FreeCash4::WatchAdFor50000() {
    requestOffer<&RewardManager::is20000>(terms_.rewardType);
}

}  // namespace sl
