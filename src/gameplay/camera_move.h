#pragma once
// Drag to turn: a sideways drag turns a showcased car about the vertical axis (in the garage the car
// the menu shows, elsewhere the player's car).
#include "platform/engine/engine.h"

namespace sl {

class CameraMove_Zell : public Component {
public:
    // Published 0.3 s after start; the garage sets `target` through it.
    static Ref<CameraMove_Zell> instance;

    Ref<GameObject> target;
    float xSpeed = 175.f;
    bool canDrag = false;
    bool isGarage = false;  // true: `target` comes from outside; false: the car tagged "Player"
    float newXValue = -15.f;
    float x = 0.f;  // the turn; the target's yaw is -x degrees

    void Start() override;
    void Update() override;

private:
    Routine setUp();
};

}  // namespace sl
