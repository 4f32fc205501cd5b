#pragma once
// A trigger zone that is water. A car in it loses drive and grip and is held back hard, and its
// CarEvents report the entry (a splash); what happens next (a rescue) is the game's.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace sl {

class WaterVolume : public Component {
public:
    float surfaceHeight = 0.f;  // the surface, metres above the zone's origin
    float surfaceY() { return transform().position().y + surfaceHeight; }
};

}  // namespace sl
