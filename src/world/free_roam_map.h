#pragma once
// Builds the free-roam map from its data: grass walled round, roads with static colliders, ramps,
// hills, ponds with their rescue points, scattered trees and rocks, the start "SpawnPoint", the gift
// places and the autopilot's route.
#include <functional>
#include <vector>

#include "platform/engine/engine.h"
#include "world/free_roam_map_file.h"

namespace sl {

struct BuiltMap {
    Ref<GameObject> root;
    Ref<GameObject> spawn;                    // "SpawnPoint"
    std::vector<Ref<GameObject>> giftPlaces;  // "giftPos0", "giftPos1", ...
};

// The game's own components on the map, each added as soon as the object it goes on is made (either
// may be empty).
struct MapBehaviour {
    // On each pond's water surface "Water<n>".
    std::function<void(GameObject& surface)> water;
    // On each pond's trigger zone "WaterZone<n>" (tagged "Water"), with the pond's "RescuePoint<n>",
    // where a car that fell in is to be put back.
    std::function<void(GameObject& zone, GameObject& rescuePoint)> pond;
};

// Builds `spec` under a new root object "Map".
BuiltMap buildFreeRoamMap(Engine& e, const MapSpec& spec, const MapBehaviour& behaviour);

// The height of the ground (grass and hills, not roads or ramps) at (x, z).
float mapGroundHeight(const MapSpec& spec, float x, float z);

}  // namespace sl
