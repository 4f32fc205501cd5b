#pragma once
// A surface a finger picks on: a press and every move of the pointer while it is held report where
// it is, as fractions of the surface (x from its left edge, y from its top, each 0..1). The whole
// surface is one target for a fingertip however fine the choice on it is (a colour picker's grid);
// buttons inside it stay for keyboard and gamepad focus, while pointers go to the surface.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace sl {

class PickArea final : public Component {
public:
    Event<Vec2> onPick;
};

}  // namespace sl
