/*
 * Tracks one press from pointerDown to pointerUp and raises the button's events.
 */
#include "platform/ui/button.h"

namespace sl {

void Button::click() {
    if (!pressable()) return;
    pointerDown();
    pointerUp(true);
}

void Button::pointerDown() {
    if (!pressable()) return;
    pressed_ = true;
    onPress.raise();
}

void Button::pointerUp(bool overButton) {
    if (!pressed_) return;
    pressed_ = false;
    // An onRelease handler may destroy or disable the button, so both are checked again before
    // onClick.
    Ref<Button> self(this);
    onRelease.raise();
    if (overButton && self && pressable()) onClick.raise();
}

}  // namespace sl
