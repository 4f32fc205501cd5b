#pragma once
// The free-roam gift box template: a bright wrapped box with a ribbon and a bow, spinning, under a
// tall beam of light that shows where it is from across the map. Tagged "Gift", with a trigger
// box the car drives into.
#include "platform/engine/engine.h"

namespace sl {

Prefab giftBoxTemplate();

// The trigger's size: generous, so brushing past the box still collects it.
inline constexpr float kGiftTriggerSize = 5.f;

}  // namespace sl
