#pragma once
// The device's motion sensor, read as gravity along the screen's axes in g (x right, y up, z out of
// the screen; a phone lying face up reads (0, 0, -1)). Each target has its own
// (targets/<target>/motion_sensor.cpp): the desktop reads SDL's accelerometer; the browser takes what the
// page hands over from the browser's devicemotion events (SDL has no browser sensor driver).
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/input.h"
#include "platform/ui/ui_layout.h"

namespace sl {

class MotionSensor {
public:
    static std::unique_ptr<MotionSensor> open();
    virtual ~MotionSensor() = default;

    virtual TiltSensor state() const = 0;
    // The latest reading, or nothing while there is none.
    virtual std::optional<Vec3> gravity() = 0;
    // Where on the screen a tap may ask the player for the sensor (browsers ask permission only from
    // inside a tap): screen pixels with the origin bottom-left, on a screen of `screenSize`.
    virtual void setPermissionAreas(const std::vector<ScreenRect>& areas, Vec2 screenSize) {}
};

}  // namespace sl
