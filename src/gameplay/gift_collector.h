#pragma once
#include "platform/engine/engine.h"

namespace sl {

// On the free-roam gift: only notes the player's touch in the debug log; the car's own trigger
// handler collects the gift.
class GiftCollector_Zell : public Component {
public:
    void OnTriggerEnter(GameObject& other) override;
};

}  // namespace sl
