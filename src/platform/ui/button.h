#pragma once
// A button: a press is a press and release on the same button, as on a phone.
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace sl {

class Button final : public Component {
public:
    // Whether the button can be pressed (a locked level's button is not).
    bool interactable = true;
    // Its press switches tilt steering on: a browser asks the player for the motion sensor from
    // inside this button's tap.
    bool asksForMotionSensor = false;
    // A hold control (the driving pedals and arrows): a finger pressed on one follows its thumb, so
    // sliding onto another such button hands the hold over to it and sliding off all of them lets go.
    bool holdFollowsFinger = false;
    Event<> onClick;    // raised by a completed press
    Event<> onPress;    // pointer went down on the button
    Event<> onRelease;  // pointer came up (wherever it is)

    bool pressable() const { return interactable && isActiveAndEnabled(); }
    // A whole press: down, up, click. Does nothing when not pressable.
    void click();
    void pointerDown();
    void pointerUp(bool overButton);
    bool pressed() const { return pressed_; }
    bool hovered = false;

private:
    bool pressed_ = false;
};

}  // namespace sl
