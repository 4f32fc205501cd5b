#pragma once
// The game's cars: the templates of assets/cars/cars.json, in order (index 0, 1, ...), each a
// low-poly body with wheels, a mass and a handling character. buildCar turns one into a drivable car
// or a showroom model under a root object.
#include <string>
#include <vector>

#include "platform/engine/asset_dir.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_components.h"

namespace sl {

enum class CarBuildMode {
    Driving,   // RigidBody, colliders, VehicleController, camera config, CarSound, tag "Player"
    Showroom,  // the visual model only (the garage)
};

// A paintable part of a car: these materials of these renderers take one colour.
struct PaintSection {
    std::vector<Ref<MeshRenderer>> renderers;
    std::vector<int> materialNumbers;
};

// On a built car's root: its paint sections (section 0 is the main body paint, which is material 0
// of `bodyRenderer`; section 1 the accent colour; section 2 the wheel rims).
class CarBody : public Component {
public:
    int carIndex = 0;
    std::string carName;
    Ref<MeshRenderer> bodyRenderer;
    std::vector<PaintSection> paintSections;
    // Paints one section; out-of-range sections do nothing.
    void paint(size_t section, Color color);
};

// The number of cars in the car file (1 when it cannot be read: the stand-in box car).
int carCount();

// Builds car `index` under `root`; an index outside 0..carCount()-1 builds the nearest valid car and
// logs it. Returns false (with `error`) only when the car file cannot be read; the root then gets a
// plain box car so the scene still works.
bool buildCar(GameObject& root, int index, CarBuildMode mode, std::string* error = nullptr);

// The display name of car `index` ("Hatchback", ...), empty when out of range.
std::string carDisplayName(int index);

// Reads and checks the car file; false with a message naming the file and the field.
bool validateCarFile(const std::string& path, std::string& error);

}  // namespace sl
