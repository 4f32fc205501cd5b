#pragma once
// Putting a car back on the road: where (the nearest resting place on the scene's track line, or its
// "SpawnPoint" where it has none) and how (moved while the screen is dark, standing still, the chase
// camera behind it). The free-roam ponds, the car reset and a fall off the free-roam map share it.
#include <optional>

#include "platform/engine/engine.h"

namespace sl {

struct RoadPose {
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
};

// The place on the road nearest to `near`, a little above it and facing along it.
std::optional<RoadPose> roadPoseNear(Engine& e, Vec3 near);
// Moves `car` to `pose`: while the scene's ScreenFade has the screen dark, or at once without one.
void rescueCar(Engine& e, const Ref<GameObject>& car, RoadPose pose);

}  // namespace sl
