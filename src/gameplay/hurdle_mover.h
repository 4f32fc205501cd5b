#pragma once
#include "platform/engine/engine.h"

namespace sl {

// A spinning hurdle: turns `speed` degrees about its own vertical axis every frame.
class HurdleMover_Zell : public Component {
public:
    float speed = 1.f;
    void Update() override;
};

}  // namespace sl
