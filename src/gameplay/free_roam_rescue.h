#pragma once
// On a free-roam water zone: a car that lands in the water (a splash, and the water holds it back)
// is put back on the road at `rescuePoint` a moment later, standing still, while the screen fades
// out and in (the scene's ScreenFade, if it has one).
#include "platform/engine/engine.h"

namespace sl {

class FreeRoamRescue : public Component {
public:
    Ref<GameObject> rescuePoint;
    float delay = 1.f;  // game seconds in the water before the car is put back

    void OnTriggerEnter(GameObject& other) override;
    void PutBack();

private:
    Ref<GameObject> car_;
};

}  // namespace sl
