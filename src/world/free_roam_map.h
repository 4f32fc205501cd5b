#pragma once
// Builds the free-roam map from its data: grass walled round, roads with static colliders, ramps,
// hills, water that puts a fallen car back, scattered trees and rocks, the start "SpawnPoint", the
// gift places and the autopilot's route.
#include <vector>

#include "platform/engine/engine.h"
#include "world/free_roam_map_file.h"

namespace sl {

struct BuiltMap {
    Ref<GameObject> root;
    Ref<GameObject> spawn;                    // "SpawnPoint"
    std::vector<Ref<GameObject>> giftPlaces;  // "giftPos0", "giftPos1", ...
};

// Builds `spec` under a new root object "Map".
BuiltMap buildFreeRoamMap(Engine& e, const MapSpec& spec);

// The height of the ground (grass and hills, not roads or ramps) at (x, z).
float mapGroundHeight(const MapSpec& spec, float x, float z);

}  // namespace sl
