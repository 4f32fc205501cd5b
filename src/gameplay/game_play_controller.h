#pragma once
// The level play controller of the two racing modes' level scenes.
#include "platform/engine/engine.h"
#include "platform/engine/run_value.h"

namespace sl {

class GamePlayController_Zell : public Component {
public:
    // The controller of the current level scene; empty once its scene is gone.
    static Ref<GamePlayController_Zell> instance;
    // The coin award of the level just finished; lives for the whole app run.
    static RunValue<int> coins;

    void Awake() override;
    // A rewarded video of reward type 5 was watched to the end: double the award and run the
    // completion step again.
    void Claim2();
};

}  // namespace sl
