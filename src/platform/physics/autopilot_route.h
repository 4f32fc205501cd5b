#pragma once
// A route a car can follow by itself. With the autopilot on, the vehicle controller looks up the
// first active one in the scene (again only once the one it holds is gone or switched off) and asks
// it for each frame's controls instead of reading the driving controls. A level's track and the
// free-roam map each put one on their root; physics knows nothing more of them.
#include <cstddef>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

// The autopilot's controls for one frame.
struct AutopilotCommand {
    float throttle = 0.f, brake = 0.f, steer = 0.f;  // 0..1, 0..1, -1..1 (right positive)
};

class AutopilotRoute : public Component {
public:
    // The controls that keep a car at `position` (heading along `forward`, moving at `velocity`, its
    // wheels turning up to `steeringAngleDeg`, capped at `topSpeedKmh`) on the route. `progress` is
    // the car's memory of where along the route it is: 0 when it takes this route up.
    virtual AutopilotCommand drive(size_t& progress, Vec3 position, Vec3 forward, Vec3 velocity,
                                   float steeringAngleDeg, float topSpeedKmh) const = 0;
};

}  // namespace sl
