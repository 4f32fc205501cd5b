#pragma once
// The main menu's showroom, where the shown car stands in both the main view and the garage: a
// floor with a pool of light under the stand, a backdrop washed with light and lined with light
// panels, the sun that casts the shadows, and the turntable the car turns on.
#include "platform/engine/engine.h"

namespace sl::showroom {

// The height of the turntable's top, where a car stands.
inline constexpr float kStandTop = 0.2f;

// The turntable's objects a screen drives.
struct Stand {
    GameObject* mover = nullptr;   // slides the stand and the car on it towards or away from the camera
    GameObject* parent = nullptr;  // the car's parent, at the middle of the stand's top
};

// Builds the room, its light and the stand under an object "Showroom", and sets the scene's sky and
// ambient light.
Stand build(Engine& e);

}  // namespace sl::showroom
