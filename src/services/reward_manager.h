#pragma once
// The reward dispatcher: a screen stores which reward is pending (RewardType, and the offer's
// pending flag for the free-cash offers) before it asks for a rewarded video; the ad manager hands
// a video watched to the end to ManageAllRewards, which grants that reward once.
#include "platform/engine/engine.h"
#include "platform/engine/event.h"

namespace sl {

class RewardManager : public Component {
public:
    static constexpr int kReviveReward = 6;
    static RewardManager* Instance();
    static Ref<RewardManager> _instance;

    // 1..4: free-cash offer 1..4; 5: double the level's coin award; 6: revive the crashed car at its
    // last checkpoint. Keeps its value after a grant.
    int RewardType = 0;
    // Pending flags of offers 1..4: set by the offer's button, cleared 1 s after the grant.
    int is3000 = 0, is5000 = 0, is10000 = 0, is20000 = 0;
    // Grant guards: set at a grant, cleared 1 s later, so a repeated report counts once.
    int abFreeCash1 = 0, abFreeCash2 = 0, abFreeCash3 = 0, abFreeCash4 = 0;
    int abFreeTime = 0;
    int abRevive = 0;

    // Raised once per grant of reward 5 (the level's doubled coin award) and of the revive; the
    // level on screen listens while it lives.
    Event<> awardDoubled, revived;

    void Awake() override;
    void ManageAllRewards();

    void ResetABFreeCash1() { abFreeCash1 = 0; }
    void ResetABFreeCash2() { abFreeCash2 = 0; }
    void ResetABFreeCash3() { abFreeCash3 = 0; }
    void ResetABFreeCash4() { abFreeCash4 = 0; }
    void ResetIS2000() { is3000 = 0; }
    void ResetIS5000() { is5000 = 0; }
    void ResetIS15000() { is10000 = 0; }
    void ResetIS50000() { is20000 = 0; }
    void ResetABFreeTime() { abFreeTime = 0; }
    void ResetABRevive() { abRevive = 0; }

private:
    // Offers 1..4: counts one completed video toward the offer's counter.
    void grantOffer(int& guard, int pending, const char* counterKey, void (RewardManager::*resetGuard)(),
                    void (RewardManager::*resetPending)());
};

}  // namespace sl
