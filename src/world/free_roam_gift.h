#pragma once
// The free-roam gift box template: a bright wrapped box with a ribbon and a bow, under a tall beam
// of light that shows where it is from across the map. Tagged "Gift", with a trigger box the car
// drives into.
#include <functional>

#include "platform/engine/engine.h"

namespace sl {

// The game's own components on the gift, each added as soon as the object it goes on is made
// (either may be empty).
struct GiftBehaviour {
    // On the gift's root, after its trigger box.
    std::function<void(GameObject& gift)> collect;
    // On the wrapped box "GiftBody", before its mesh (it spins).
    std::function<void(GameObject& box)> spin;
};

Prefab giftBoxTemplate(const GiftBehaviour& behaviour);

// The trigger's size: generous, so brushing past the box still collects it.
inline constexpr float kGiftTriggerSize = 5.f;

}  // namespace sl
