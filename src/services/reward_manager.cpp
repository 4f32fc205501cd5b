#include "services/reward_manager.h"

#include "core/prefs_keys.h"
#include "services/shared_instance.h"

namespace sl {

Ref<RewardManager> RewardManager::_instance;

RewardManager* RewardManager::Instance() {
    return findSharedInstance(_instance);
}

void RewardManager::Awake() {
    claimSharedInstance(*this, _instance);
}

void RewardManager::grantOffer(int& guard, int pending, const char* counterKey,
                               void (RewardManager::*resetGuard)(), void (RewardManager::*resetPending)()) {
    // Needs both a lowered guard and a pending request; otherwise neither the counter nor the
    // timers are touched.
    if (guard != 0 || pending != 1) return;
    guard = 1;
    PrefsStore& prefs = engine().prefs();
    prefs.SetInt(counterKey, prefs.GetInt(counterKey) + 1);
    // Both resets come 1 s later, so a second callback for the same video within that time is
    // ignored.
    Invoke(resetGuard, 1.f);
    Invoke(resetPending, 1.f);
}

void RewardManager::ManageAllRewards() {
    engine().trace().record("ManageAllRewards");
    switch (RewardType) {
        case 1:
            grantOffer(abFreeCash1, is3000, pref_keys::kAdsIncrement2000, &RewardManager::ResetABFreeCash1,
                       &RewardManager::ResetIS2000);
            break;
        case 2:
            grantOffer(abFreeCash2, is5000, pref_keys::kAdsIncrement5000, &RewardManager::ResetABFreeCash2,
                       &RewardManager::ResetIS5000);
            break;
        case 3:
            grantOffer(abFreeCash3, is10000, pref_keys::kAdsIncrement10000, &RewardManager::ResetABFreeCash3,
                       &RewardManager::ResetIS15000);
            break;
        case 4:
            grantOffer(abFreeCash4, is20000, pref_keys::kAdsIncrement20000, &RewardManager::ResetABFreeCash4,
                       &RewardManager::ResetIS50000);
            break;
        case 5:
            if (abFreeTime != 0) return;
            abFreeTime = 1;
            engine().time().timeScale = 1.f;
            awardDoubled.raise();
            Invoke(&RewardManager::ResetABFreeTime, 1.f);
            break;
        case kReviveReward:
            if (abRevive != 0) return;
            abRevive = 1;
            engine().time().timeScale = 1.f;
            revived.raise();
            Invoke(&RewardManager::ResetABRevive, 1.f);
            break;
        default:
            break;
    }
}

}  // namespace sl
