#pragma once
// Free roam: the selected car on an open map; a gift box appears at one of three places after a
// random wait, an announcement slows the game until the player confirms, and driving into the gift
// grants coins, stars or score.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sl {

class freeModeController_Zell : public Component {
public:
    // The free-roam controller of the open scene; the car's trigger handler reaches GiftReward here.
    static Ref<freeModeController_Zell> instance;

    std::vector<Ref<GameObject>> vehicals;  // one pre-placed car per car index
    std::vector<std::string> skyboxes;
    Prefab giftBox;
    std::vector<Ref<GameObject>> giftPos;  // gift places; entries 0..2 are used
    std::vector<float> giftApearTime;      // waits before a gift; entries 0..2 are used
    Ref<GameObject> girlPanel;             // announcement
    Ref<GameObject> rewardPanel;
    Ref<Text> TimerText;
    std::vector<int> coins, stars, scors;
    Ref<Text> rewardText;
    float timer = 0.f;
    bool countTimer = false;
    bool isgiftapear = false;
    bool isGirl = false;
    Ref<GameObject> pausPanel;
    Ref<GameObject> tildaybtn, steeringbtn, LRbtn;
    Ref<GameObject> gift;
    int randomReward = 0;

    void Awake() override;  // the opening step
    void Update() override;

    // Pause-panel and steering buttons pass themselves; the object name selects the action
    // ("ResetCar" resumes and puts the car back on the road).
    void ButtonClick(GameObject& btn);
    void girlOk();
    // The car touched the gift: a random reward of coins, stars or score.
    void GiftReward();
    void RewardOK();
    void ChangeSkyboxes();
    void carControl();
};

}  // namespace sl
