#pragma once
// The vehicle controller: one component on each car, driving its RigidBody from the driving controls.
// Disabling the component (setEnabled(false)) takes the controls away; the car rolls out.
#include "platform/engine/component.h"
#include "platform/engine/run_value.h"
#include "platform/ui/event.h"

namespace sl {

// The two global steering settings: by accelerometer tilt, by on-screen wheel; neither means the
// left/right buttons. They hold for the whole app run.
struct SteeringSettings {
    static RunValue<bool> useAccelerometer;
    static RunValue<bool> useSteeringWheel;
};

class VehicleController : public Component {
public:
    // The game's numbers: top speed in km/h (a cap on the driven speed), engine torque (20,000 gives
    // 0-100 km/h in about 6 s; more is livelier), maximum steering angle in degrees (eased with speed).
    void setTopSpeed(float kmh) { topSpeed_ = kmh; }
    float topSpeed() const { return topSpeed_; }
    void setEngineTorque(float torque) { torque_ = torque; }
    float engineTorque() const { return torque_; }
    void setMaxSteeringAngle(float degrees) { maxSteer_ = degrees; }
    float maxSteeringAngle() const { return maxSteer_; }
    // Engine off silences the engine sound; the car still drives.
    void setEngineOn(bool on) { engineOn_ = on; }
    bool engineOn() const { return engineOn_; }

    // The boost input of the driving controls (pressed and released by the nitro button).
    void setBoost(bool pressed) { boost_ = pressed; }
    bool boostPressed() const { return boost_; }

    // This frame's inputs, 0..1 and -1..1, after controls, tilt or autopilot.
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steer_; }
    float speedKmh() const { return speedKmh_; }

    // Raised in every frame's driving step with the throttle input (the tutorial's throttle test).
    Event<float> onDrivingStep;

protected:
    float topSpeed_ = 0.f, torque_ = 0.f, maxSteer_ = 0.f;
    bool engineOn_ = true, boost_ = false;
    float throttle_ = 0.f, brake_ = 0.f, steer_ = 0.f, speedKmh_ = 0.f;
};

// The on-screen driving controls' input component (on the canvas tagged "DrivingControlsCanvas"):
// pedals, left/right buttons, the steering wheel, the tilt throttle. Its boost input is what the
// nitro button presses.
class DrivingControls : public Component {
public:
    void pressBoost() { boostPressed = true; }
    void releaseBoost() { boostPressed = false; }
    bool boostPressed = false;
    bool throttleHeld = false, brakeHeld = false, leftHeld = false, rightHeld = false;
    float wheel = 0.f;  // -1..1 from the dragged steering wheel
};

// The chase camera that follows the player's car. The nitro code reads and writes `chaseDistance`.
class VehicleCamera : public Component {
public:
    float chaseDistance = 7.f;
    float height = 2.6f;
};

// Per-car camera configuration: that car's normal chase distance.
class VehicleCameraConfig : public Component {
public:
    float chaseDistance = 7.f;
};

}  // namespace sl
