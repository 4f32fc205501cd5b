#pragma once
// The free-roam speedometer: shows the speed of the car tagged "Player" in km/h, read in the upgrade
// panel's units as the level's is (speed_readout.h).
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class FreeRoamSpeedReadout : public Component {
public:
    Ref<Text> speedLabel;
    void Start() override;
    void Update() override;

private:
    float readoutScale_ = 1.f;
};

}  // namespace sl
