#pragma once
// The tutorial's hints: a card with a short message and, beside it, an arrow that nudges towards
// what the player should press. A hint steps aside while a dialog is open over it, and comes back
// when the dialog closes; the hint object itself stays shown for the tutorial's steps.
#include <string>

#include "scenes/ui_kit.h"

namespace sl::kit {

// Which side of the card the arrow sits on; it points away from the card.
enum class HintArrow { None, Up, Down, Left, Right };

struct Hint {
    GameObject* root = nullptr;  // named `name`; switched on and off by the tutorial
    Button* ok = nullptr;        // "TutOK", when asked for
};

// A hint laid out at `layout` (the card's rect). With `withOk` it carries an OK button named "TutOK".
// With `pointsAt` it also waits while that element is off the screen. The arrow sits at the middle of
// its side, or `arrowShift` reference pixels along it (+x right, +y up). Hidden until the tutorial
// shows it. Only the card takes touches: the arrow never keeps a finger from what it points at.
Hint tutorialHint(GameObject& parent, const std::string& name, const std::string& message, Layout layout,
                  HintArrow arrow, bool withOk = false, GameObject* pointsAt = nullptr,
                  float arrowShift = 0.f);

}  // namespace sl::kit
