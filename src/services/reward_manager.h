#pragma once
// The reward dispatcher: a screen stores which reward is pending before it asks for a rewarded
// video; the ad manager hands a completed video to ManageAllRewards.
#include "platform/engine/engine.h"

namespace sl {

class RewardManager : public Component {
public:
    static RewardManager* Instance();
    static Ref<RewardManager> _instance;

    int RewardType = 0;
    int is3000 = 0, is5000 = 0, is10000 = 0, is20000 = 0;
    int abFreeCash1 = 0, abFreeCash2 = 0, abFreeCash3 = 0, abFreeCash4 = 0;
    int abFreeTime = 0;

    void Awake() override;
    void ManageAllRewards();
};

}  // namespace sl
