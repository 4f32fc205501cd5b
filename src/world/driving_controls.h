#pragma once
// The on-screen driving controls: a canvas tagged "DrivingControlsCanvas" carrying the
// DrivingControls input component, with throttle and brake pedals ("AcceleratorPedal",
// "BrakePedal"), left and right buttons ("LeftButton", "RightButton"), a steering wheel that is
// dragged sideways ("SteeringWheel", shown in wheel mode) and, in tilt mode, its own throttle
// button ("TiltThrottle") so the player can stop accelerating. Which of them show follows the
// global steering settings every frame. In tilt mode on a device whose sensor is missing or was not
// allowed, a notice ("TiltNotice") says so instead of the car silently not steering.
#include "platform/engine/engine.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {

// Keeps the controls that fit the current steering mode visible, and springs the wheel back.
class DrivingControlsLayout : public Component {
public:
    Ref<GameObject> buttons, wheel, pedals, tiltThrottle, tiltNotice;
    void Update() override;
};

// The dragged steering wheel: while pressed, the pointer's sideways travel turns it (a full turn
// each way at `travel` pixels); released, it springs back to centre.
class SteeringWheelDrag : public Component {
public:
    Ref<DrivingControls> controls;
    float travel = 150.f;
    void press();
    void release();
    void Update() override;

private:
    bool held_ = false;
    float startX_ = 0.f;
};

// Builds the canvas (sort order `sortOrder`) and returns its object.
GameObject& buildDrivingControlsCanvas(Engine& engine, int sortOrder = 1);

}  // namespace sl
