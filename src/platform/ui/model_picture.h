#pragma once
// An image that shows a 3D model (a car in the garage's selector). The renderer draws the meshes
// under `model` once into a sheet of pictures, lit by a fixed studio light, and the image shows
// that picture instead of its own sprite; it draws again when the model's meshes or colours change.
// Until the picture exists (and in headless runs) the image draws as it would without this.
// The model may be switched off: it is only ever seen through its picture.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace sl {

class ModelPicture : public Component {
public:
    Ref<GameObject> model;
    float yaw = -35.f;   // degrees the model turns about its up axis to face the viewer
    float pitch = 16.f;  // degrees the viewer looks down at it

    // Set by the renderer: where the picture is in the sheet, and what it was drawn from.
    bool ready = false;
    Vec2 uv0{0.f}, uv1{0.f};
    uint64_t drawnFrom = 0;
    float aspect = 1.f;  // width over height of the picture
};

}  // namespace sl
