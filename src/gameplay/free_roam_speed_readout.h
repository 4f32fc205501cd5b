#pragma once
// The free-roam speedometer: shows the speed of the car tagged "Player" in km/h.
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace sl {

class FreeRoamSpeedReadout : public Component {
public:
    Ref<Text> speedLabel;
    void Update() override;
};

}  // namespace sl
