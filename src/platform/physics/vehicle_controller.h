#pragma once
// The vehicle controller: one component on each car, driving its RigidBody from the driving controls,
// or with the autopilot on by the scene's AutopilotRoute (autopilot_route.h). Disabling the
// component (setEnabled(false)) takes the controls away; the car rolls out.
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/run_value.h"
#include "platform/physics/car_events.h"
#include "platform/physics/physics_world.h"

namespace sl {

class AutopilotRoute;
class DrivingControls;
class RigidBody;

// One wheel: where its suspension is fixed to the chassis (object space) and its radius.
struct WheelSetup {
    Vec3 position{0.f};
    float radius = 0.36f;
    bool front = false;
};

// A car's chassis and handling character (from its car file).
struct VehicleSetup {
    std::vector<WheelSetup> wheels;  // empty: a generic four-wheeler
    float suspensionRest = 0.35f;    // metres
    float suspensionTravel = 0.3f;   // metres
    float stiffness = 32.f;          // per unit of chassis mass
    float compressionDamping = 4.2f;
    float reboundDamping = 6.f;  // high so that landings do not bounce the car away
    float frontGrip = 4.2f;
    float rearGrip = 4.8f;
    float rollInfluence = 0.08f;    // low: the car leans little (anti-roll)
    float downforce = 0.035f;       // extra grip per m/s of speed, in g
    float righting = 3.f;           // how firmly it turns upright in the air and when tipped over
    float accelerationScale = 1.f;  // handling character: livelier or heavier than the torque says
    float wheelbase() const;
};

// The two global steering settings: by accelerometer tilt, by on-screen wheel; neither means the
// left/right buttons. They hold for the whole app run.
struct SteeringSettings {
    static RunValue<bool> useAccelerometer;
    static RunValue<bool> useSteeringWheel;
};

class VehicleController : public Component, public PhysicsStepHook {
public:
    VehicleController();
    ~VehicleController() override;
    VehicleSetup setup;
    // Wheel visuals moved with the wheels (in the order of setup.wheels), set by the car builder.
    std::vector<Ref<GameObject>> wheelObjects;

    // The game's numbers: top speed in km/h (a cap on the driven speed), engine torque (20,000 gives
    // 0-60 km/h in about 2.3 s; more is livelier; the pull eases off towards the top speed), maximum
    // steering angle in degrees (eased with speed).
    void setTopSpeed(float kmh) { topSpeed_ = kmh; }
    float topSpeed() const { return topSpeed_; }
    void setEngineTorque(float torque) { torque_ = torque; }
    float engineTorque() const { return torque_; }
    void setMaxSteeringAngle(float degrees) { maxSteer_ = degrees; }
    float maxSteeringAngle() const { return maxSteer_; }
    // Engine off silences the car's sound (CarSound); the car still drives.
    void setEngineOn(bool on) { engineOn_ = on; }
    bool engineOn() const { return engineOn_; }

    // Held at the start line: the inputs are still read and reported (onDrivingStep sees the
    // throttle), but the car neither drives nor steers and stands on its brakes.
    void setHeldAtLine(bool held) { heldAtLine_ = held; }
    bool heldAtLine() const { return heldAtLine_; }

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

    // Forward speed in m/s (negative when reversing), whether any wheel touches the ground, and the
    // game seconds since all wheels left it.
    float forwardSpeed() const { return forwardSpeed_; }
    bool grounded() const { return groundedWheels_ > 0; }
    float airTime() const { return airTime_; }
    // The steering angle the wheels may take at the current speed, degrees.
    float effectiveSteeringAngle() const;
    // Game time when the car was made (a stand-in level timer where the game has none).
    double spawnTime() const { return spawnTime_; }
    // The drive acceleration on flat ground that `torque` gives at a standstill, m/s^2, and the
    // share of it left at `speedShare` of the top speed (1 at a standstill, easing off towards it).
    static float accelerationFor(float torque);
    static float torqueCurve(float speedShare);

    // Landings, hits, wheel contacts, water and nitro, for effects and sounds to follow.
    CarEvents& events() { return events_; }
    // Seconds left of the loosened grip after a hard hit (the car bounces and spins as it was hit).
    float crashRecovery() const { return crashTime_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void beforePhysicsStep(float dt) override;
    void afterPhysicsStep(float dt) override;
    void OnTriggerEnter(GameObject& other) override;
    void OnTriggerExit(GameObject& other) override;

protected:
    float topSpeed_ = 0.f, torque_ = 0.f, maxSteer_ = 0.f;
    bool engineOn_ = true, boost_ = false, heldAtLine_ = false;
    float throttle_ = 0.f, brake_ = 0.f, steer_ = 0.f, speedKmh_ = 0.f;

private:
    struct Backend;
    struct Chassis;  // one step's view of the car body
    void readInputs();
    bool ensureVehicle();
    void applyDrive(Chassis& c, float dt);
    void applyGrip(Chassis& c, float dt);
    void applyAirControl(Chassis& c, float dt);
    void applyRighting(Chassis& c, float dt);
    void applyWater(Chassis& c, float dt);
    // After the wheels' step: contacts and skids, touch-downs, hits (vehicle_feedback.cpp).
    void readWheels(const Chassis& c);
    void detectLanding(const Chassis& c, float dt);
    void detectHits(float dt);
    std::unique_ptr<Backend> backend_;
    Ref<RigidBody> body_;
    Ref<DrivingControls> pad_;
    Ref<AutopilotRoute> route_;
    float forwardSpeed_ = 0.f, airTime_ = 0.f, wheelAngle_ = 0.f, stuckTime_ = 0.f;
    float crashTime_ = 0.f, hitCooldown_ = 0.f;
    int groundedWheels_ = 0;
    bool boostShown_ = false;
    CarEvents events_;
    Ref<GameObject> water_;
    size_t autopilotIndex_ = 0;
    double spawnTime_ = 0.0;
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
    // The pressed state of every control taken away (the canvas was hidden).
    void releaseAll();
    void OnDisable() override { releaseAll(); }
};

// The chase camera that follows the player's car. The nitro code reads and writes `chaseDistance`.
// It follows `target`, or else the object tagged "Player", starting from that car's own chase
// distance (its VehicleCameraConfig); it keeps out of the track by pulling in in front of whatever
// lies between the car and the camera. R snaps it back behind the car.
class VehicleCamera : public Component {
public:
    float chaseDistance = 7.f;
    float height = 2.6f;
    float smoothing = 6.f;  // how fast it catches up, per second
    Ref<GameObject> target;

    void LateUpdate() override;
    // Places the camera behind the target at once.
    void snapBehind();
    // Shakes the view by `amount` (0..1 adds up, capped at 1; it dies away in about a second). The
    // followed car's hard landings and hits shake it by themselves.
    void shake(float amount);
    float shakeAmount() const { return trauma_; }

private:
    GameObject* currentTarget();
    void follow(GameObject& car);
    Vec3 shakeOffset(float dt);
    Ref<GameObject> followed_;
    bool placed_ = false;
    Vec3 lookPoint_{0.f};
    Vec3 steady_{0.f};  // where the camera is before the shake
    float trauma_ = 0.f, shakeClock_ = 0.f;
};

// Per-car camera configuration: that car's normal chase distance.
class VehicleCameraConfig : public Component {
public:
    float chaseDistance = 7.f;
};

}  // namespace sl
