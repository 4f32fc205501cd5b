#pragma once
#include "platform/engine/engine.h"

namespace sl {

// Spins a nitro pickup about its own up axis, 70 degrees per second of game time.
class NosRotator_Zell : public Component {
public:
    void Update() override;
};

}  // namespace sl
