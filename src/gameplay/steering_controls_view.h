#pragma once
// Shows the on-screen steering that the chosen steering mode uses: the left/right buttons, the
// dragged wheel (a slider that springs back to the middle when let go), or nothing for tilt.
#include "platform/engine/engine.h"
#include "platform/ui/slider.h"

namespace sl {

class DrivingControls;

class SteeringControlsView : public Component {
public:
    Ref<GameObject> leftButton, rightButton;
    Ref<Slider> wheel;  // -1..1
    Ref<DrivingControls> controls;
    float springBackPerSecond = 4.f;

    void Awake() override;
    void Update() override;
};

}  // namespace sl
