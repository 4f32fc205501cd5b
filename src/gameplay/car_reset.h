#pragma once
// Puts a car right. One lying on its side or roof, or held on the throttle below 2 km/h for 3 s (stuck
// against something), is put back on the road near where it is, upright and facing along it, behind
// the screen fade the rescues use. The pause panel's "ResetCar" does the same at once. The level's
// clock runs on, as the genre counts it. A car waiting at the line, or one whose controls are off
// (after the finish), is left alone.
#include "platform/engine/engine.h"

namespace sl {

class CarReset : public Component {
public:
    float tippedSeconds = 2.5f;  // on its side or roof, barely moving
    float stuckSeconds = 3.f;    // throttle held below `stuckKmh`
    float stuckKmh = 2.f;

    void Update() override;
    // Puts the car back on the road now.
    void PutRight();

private:
    float tipped_ = 0.f, stuck_ = 0.f;
};

}  // namespace sl
