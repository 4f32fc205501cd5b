#pragma once
// The showroom turntable: turns its object about its own vertical axis by `speed` degrees every
// frame, whatever the frame time or time scale.
#include "platform/engine/engine.h"

namespace sl {

class GarageRotator_Zell : public Component {
public:
    float speed = 0.4f;
    void Update() override;
};

}  // namespace sl
