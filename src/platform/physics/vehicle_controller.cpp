#include "platform/physics/vehicle_controller.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/autopilot_route.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_backend.h"
#include "platform/physics/water_volume.h"

namespace sl {

RunValue<bool> SteeringSettings::useAccelerometer{false};
RunValue<bool> SteeringSettings::useSteeringWheel{false};

namespace {

constexpr float kGravity = 9.81f;
constexpr float kReverseTopSpeed = 30.f;  // km/h
constexpr float kBrakeDeceleration = 11.f;
constexpr float kRollingDeceleration = 0.45f;
constexpr float kRollOutDeceleration = 2.2f;  // a disabled car: engine braking and rolling friction
constexpr float kSteerEngage = 7.f;           // steering input per second towards a held button
constexpr float kSteerReturn = 16.f;          // and back towards the centre once it is let go
constexpr float kCorneringGrip = 16.f;        // m/s^2 sideways at full lock at speed (car 1)

std::vector<WheelSetup> genericWheels() {
    return {{{-0.8f, 0.1f, -1.3f}, 0.36f, true},
            {{0.8f, 0.1f, -1.3f}, 0.36f, true},
            {{-0.8f, 0.1f, 1.25f}, 0.36f, false},
            {{0.8f, 0.1f, 1.25f}, 0.36f, false}};
}

}  // namespace

float VehicleSetup::wheelbase() const {
    float front = 0.f, rear = 0.f;
    int nf = 0, nr = 0;
    for (const WheelSetup& w : wheels) {
        if (w.front) {
            front += w.position.z;
            ++nf;
        } else {
            rear += w.position.z;
            ++nr;
        }
    }
    if (nf == 0 || nr == 0) return 2.6f;
    return std::max(rear / nr - front / nf, 1.f);
}

VehicleController::VehicleController() : backend_(std::make_unique<Backend>()) {}
VehicleController::~VehicleController() = default;

float VehicleController::accelerationFor(float torque) {
    // 20,000 gives about 5 m/s^2 before the curve; the scale flattens so the speed zones'
    // 2,500-3,000 still pull the car along and 25,000-30,000 feel livelier.
    if (torque <= 0.f) return 0.f;
    return 5.05f * std::pow(torque / 20000.f, 0.7f);
}

float VehicleController::torqueCurve(float speedShare) {
    // A strong launch (0-60 km/h in about 2.3 s on the start car) that eases off near the top speed,
    // with enough left at the top to reach it.
    float x = std::clamp(speedShare, 0.f, 1.f);
    return 1.45f - 1.1f * x * x * x;
}

float VehicleController::effectiveSteeringAngle() const {
    // Full lock when slow; at speed only as much as turns the car into a corner at about 1.3 g
    // (more with a better steering upgrade), so the whole travel of the wheel stays usable and a
    // tap at speed is a small correction, not a swerve.
    float v = std::abs(speedKmh_) / 3.6f;
    float grip = kCorneringGrip * std::clamp(maxSteer_ / 32.f, 0.7f, 1.6f);
    float atSpeed = glm::degrees(std::atan(setup.wheelbase() * grip / std::max(v * v, 0.01f)));
    return std::min(maxSteer_, atSpeed);
}

void VehicleController::Awake() {
    spawnTime_ = engine().time().time;
    body_ = Ref<RigidBody>(gameObject().get<RigidBody>());
    if (setup.wheels.empty()) setup.wheels = genericWheels();
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) {
        backend_->world = w;
        w->addHook(*this);
    }
}

void VehicleController::OnDisable() {
    throttle_ = brake_ = steer_ = 0.f;
}

void VehicleController::OnDestroy() {
    if (backend_->world) backend_->world->removeHook(*this);
    backend_->drop();
    backend_->world = nullptr;
}

void VehicleController::readInputs() {
    Engine& e = engine();
    Input& in = e.input();
    float throttle = 0.f, brake = 0.f, steer = 0.f;
    if (in.autopilot()) {
        // The scene's route: looked up again only when the one held is gone or switched off.
        if (!route_ || !route_->isActiveAndEnabled()) {
            route_ = Ref<AutopilotRoute>(e.FindObjectOfType<AutopilotRoute>());
            autopilotIndex_ = 0;
        }
        if (AutopilotRoute* route = route_.get()) {
            Transform& t = transform();
            Vec3 v = body_ ? body_->velocity() : Vec3(0.f);
            AutopilotCommand cmd = route->drive(autopilotIndex_, t.position(), t.forward(), v,
                                                effectiveSteeringAngle(), topSpeed_);
            throttle = cmd.throttle;
            brake = cmd.brake;
            steer = cmd.steer;
        }
    } else {
        bool t = in.control(DrivingControl::Throttle) || in.GetKey(Key::Up) || in.GetKey(Key::W);
        bool b = in.control(DrivingControl::Brake) || in.GetKey(Key::Down) || in.GetKey(Key::S);
        bool l = in.control(DrivingControl::Left) || in.GetKey(Key::Left) || in.GetKey(Key::A);
        bool r = in.control(DrivingControl::Right) || in.GetKey(Key::Right) || in.GetKey(Key::D);
        if (!pad_ || !pad_->isActiveAndEnabled())
            pad_ = Ref<DrivingControls>(e.FindObjectOfType<DrivingControls>());
        DrivingControls* pad = pad_.get();
        if (pad) {
            t = t || pad->throttleHeld;
            b = b || pad->brakeHeld;
        }
        float screenSteer = 0.f;
        if (SteeringSettings::useAccelerometer.get()) {
            // Tilt: the phone held in landscape, gravity along the screen's x axis steers.
            screenSteer = std::clamp(in.acceleration().x / 0.45f, -1.f, 1.f);
            if (std::abs(screenSteer) < 0.06f) screenSteer = 0.f;
        } else if (SteeringSettings::useSteeringWheel.get()) {
            screenSteer = pad ? std::clamp(pad->wheel, -1.f, 1.f) : 0.f;
        } else if (pad) {
            screenSteer = (pad->rightHeld ? 1.f : 0.f) - (pad->leftHeld ? 1.f : 0.f);
        }
        float keySteer = (r ? 1.f : 0.f) - (l ? 1.f : 0.f);
        throttle = t ? 1.f : 0.f;
        brake = b ? 1.f : 0.f;
        steer = std::clamp(keySteer + screenSteer, -1.f, 1.f);
    }
    throttle_ = throttle;
    brake_ = brake;
    // Buttons and keys are all or nothing: ease the wheel towards them, and back to the centre
    // faster once they are let go, so a tap turns the car and no further.
    bool returning = std::abs(steer) < std::abs(steer_) || steer * steer_ < 0.f;
    float rate = (returning ? kSteerReturn : kSteerEngage) * e.time().deltaTime;
    steer_ =
        in.autopilot() || SteeringSettings::useAccelerometer.get() || SteeringSettings::useSteeringWheel.get()
            ? steer
            : moveTowards(steer_, steer, rate);
}

void VehicleController::Update() {
    readInputs();
    if (body_) speedKmh_ = forwardSpeed_ * 3.6f;
    bool boost = boost_ || (pad_ && pad_->boostPressed);
    if (boost != boostShown_) {
        boostShown_ = boost;
        events_.nitro.raise(boost);
    }
    onDrivingStep.raise(throttle_);
}

void VehicleController::OnTriggerEnter(GameObject& other) {
    WaterVolume* water = other.get<WaterVolume>();
    if (!water || water_) return;
    water_ = Ref<GameObject>(other);
    events_.setInWater(true);
    Vec3 at = transform().position();
    at.y = water->surfaceY();
    float speed = body_ ? glm::length(body_->velocity()) : 0.f;
    events_.waterEntry.raise(CarWaterEntry{at, speed});
}

void VehicleController::OnTriggerExit(GameObject& other) {
    if (water_.get() != &other) return;
    water_ = Ref<GameObject>();
    events_.setInWater(false);
}

bool VehicleController::ensureVehicle() {
    Backend& b = *backend_;
    RigidBody* rb = body_.get();
    if (!b.world || !rb || !gameObject().activeInHierarchy()) return false;
    btRigidBody* chassis = b.world->bulletBody(*rb);
    if (!chassis) return false;
    if (chassis == b.chassis) return true;
    // A new body (first step, or rebuilt): wheels are fitted to it afresh.
    b.drop();
    b.chassis = chassis;
    b.raycaster = std::make_unique<TrackRaycaster>(*b.world);
    b.tuning.m_suspensionStiffness = setup.stiffness;
    b.tuning.m_suspensionCompression = setup.compressionDamping;
    b.tuning.m_suspensionDamping = setup.reboundDamping;
    b.tuning.m_maxSuspensionTravelCm = setup.suspensionTravel * 100.f;
    b.tuning.m_maxSuspensionForce = rb->mass * kGravity * 12.f;
    b.vehicle = std::make_unique<btRaycastVehicle>(b.tuning, chassis, b.raycaster.get());
    b.vehicle->setCoordinateSystem(0, 1, 2);
    for (const WheelSetup& w : setup.wheels) {
        btWheelInfo& info =
            b.vehicle->addWheel(toBt(w.position - rb->centerOfMass), btVector3(0, -1, 0), btVector3(1, 0, 0),
                                setup.suspensionRest, w.radius, b.tuning, w.front);
        info.m_frictionSlip = w.front ? setup.frontGrip : setup.rearGrip;
        info.m_rollInfluence = setup.rollInfluence;
    }
    events_.wheelState().assign(setup.wheels.size(), WheelContact{});
    return true;
}

void VehicleController::beforePhysicsStep(float dt) {
    if (!ensureVehicle() || body_->isKinematic()) return;
    btRaycastVehicle& v = *backend_->vehicle;
    Chassis c;
    c.body = backend_->chassis;
    const btTransform& pose = c.body->getWorldTransform();
    c.forward = fromBt(pose.getBasis() * btVector3(0, 0, -1));
    c.up = fromBt(pose.getBasis() * btVector3(0, 1, 0));
    c.velocity = fromBt(c.body->getLinearVelocity());
    c.spin = fromBt(c.body->getAngularVelocity());
    c.mass = body_->mass;
    c.wheels = v.getNumWheels();
    for (int i = 0; i < c.wheels; ++i)
        if (v.getWheelInfo(i).m_raycastInfo.m_isInContact) {
            ++c.grounded;
            c.groundUp += fromBt(v.getWheelInfo(i).m_raycastInfo.m_contactNormalWS);
        }
    groundedWheels_ = c.grounded;
    forwardSpeed_ = glm::dot(c.velocity, c.forward);
    speedKmh_ = forwardSpeed_ * 3.6f;
    crashTime_ = std::max(0.f, crashTime_ - dt);
    c.assist = 1.f - 0.85f * crashTime_ / kCrashRecovery;

    applyDrive(c, dt);
    applyGrip(c, dt);
    applyAirControl(c, dt);
    applyRighting(c, dt);
    applyWater(c, dt);
    c.body->setLinearVelocity(toBt(c.velocity));
    c.body->setAngularVelocity(toBt(c.spin));
    // The suspension and tyres act before the world steps, so the body moves with the velocity it
    // reports (a parked car reads still, not drifting up by the step's gravity).
    backend_->raycaster->hits.clear();
    v.updateVehicle(dt);
    readWheels(c);
    detectLanding(c, dt);
}

// The pedal pushes forward up to the top speed; the brake pedal brakes, then reverses. A disabled
// controller gives no input and the car rolls out; one held at the line stands on its brakes.
void VehicleController::applyDrive(Chassis& c, float dt) {
    btRaycastVehicle& v = *backend_->vehicle;
    bool driving = isActiveAndEnabled() && !heldAtLine_;
    float throttle = driving ? throttle_ : 0.f;
    float brakeIn = driving ? brake_ : 0.f;
    float steer = driving ? steer_ : 0.f;
    float accel = accelerationFor(torque_) * setup.accelerationScale;
    float force = 0.f;
    float brakeDecel = heldAtLine_ ? kBrakeDeceleration
                       : driving   ? kRollingDeceleration
                                   : kRollOutDeceleration;
    float kmh = speedKmh_;
    if (throttle > 0.f) {
        float room = std::clamp((topSpeed_ - kmh) / std::max(topSpeed_ * 0.015f, 1.f), 0.f, 1.f);
        float curve = torqueCurve(topSpeed_ > 0.f ? kmh / topSpeed_ : 1.f);
        force = throttle * accel * curve * c.mass * room;
        if (kmh < -1.f) brakeDecel = kBrakeDeceleration;
    } else if (brakeIn > 0.f) {
        if (kmh > 2.f) {
            brakeDecel = kBrakeDeceleration * brakeIn;
        } else {
            float room = std::clamp((kReverseTopSpeed + kmh) / 5.f, 0.f, 1.f);
            force = -brakeIn * accel * 0.6f * c.mass * room;
        }
    }
    // Above the cap (after nitro, or downhill) the engine holds the car back to it.
    if (kmh > topSpeed_ + 1.f && c.grounded > 0)
        brakeDecel = std::max(brakeDecel, std::min((kmh - topSpeed_) * 0.8f, kBrakeDeceleration));

    if (water_) force *= 0.1f;  // the wheels churn the water
    float perWheel = c.wheels > 0 ? 1.f / static_cast<float>(c.wheels) : 0.f;
    float brakeImpulse = c.mass * brakeDecel * dt * perWheel;
    float target = glm::radians(-steer * effectiveSteeringAngle());
    wheelAngle_ = moveTowards(wheelAngle_, target, glm::radians(400.f) * dt);
    bool pushingAlong = (force > 0.f && kmh >= -1.f) || (force < 0.f && kmh <= 2.f);
    for (int i = 0; i < c.wheels; ++i) {
        v.applyEngineForce(force * perWheel, i);
        v.setBrake(pushingAlong ? 0.f : brakeImpulse, i);
        v.setSteeringValue(v.getWheelInfo(i).m_bIsFrontWheel ? wheelAngle_ : 0.f, i);
    }
    // Air drag, so the top speed is approached smoothly.
    c.body->applyCentralForce(toBt(-c.velocity * glm::length(c.velocity) * 0.35f));
}

// On the ground: anti-roll, downforce, and arcade grip that keeps the car pointing where it goes.
void VehicleController::applyGrip(Chassis& c, float dt) {
    if (c.grounded >= 2 && glm::length(c.groundUp) > 0.1f) {
        // The body leans little in hard turns and settles flat on the road quickly.
        Vec3 groundUp = glm::normalize(c.groundUp);
        float rollPart = glm::dot(glm::cross(c.up, groundUp), c.forward);
        Vec3 rollSpin = c.forward * glm::dot(c.spin, c.forward);
        c.spin += (c.forward * rollPart * 14.f - rollSpin * 4.f) * dt * c.assist;
    }
    if (c.grounded == 0) return;
    float contact = c.grounded / static_cast<float>(c.wheels) * c.assist * (water_ ? 0.3f : 1.f);
    float speed = std::abs(forwardSpeed_);
    // Downforce keeps the car pressed into banked curves and over crests.
    c.body->applyCentralForce(toBt(-c.up * c.mass * kGravity * setup.downforce * speed * 0.1f));
    // The yaw rate follows what the wheels ask for, within what the tyres can hold.
    float wanted = forwardSpeed_ * std::tan(wheelAngle_) / setup.wheelbase();
    float limit = 1.6f * kGravity / std::max(speed, 3.f);
    wanted = std::clamp(wanted, -limit, limit);
    float yaw = glm::dot(c.spin, c.up);
    c.spin += c.up * (wanted - yaw) * std::min(1.f, 8.f * dt) * contact;
    // Most of the sideways slide goes, so the car goes where it points.
    Vec3 right = glm::normalize(glm::cross(c.forward, c.up));
    c.velocity -= right * glm::dot(c.velocity, right) * std::min(1.f, 4.f * dt) * contact;
}

// Stunts: in the air the steering turns the car about its up axis and the brake lifts its nose
// (for a back flip); let go, it turns back level. The autopilot leaves the car to fly.
void VehicleController::applyAirControl(Chassis& c, float dt) {
    if (c.grounded > 0 || airTime_ < 0.1f || !isActiveAndEnabled() || engine().input().autopilot()) return;
    if (std::abs(steer_) > 0.05f) {
        float yaw = glm::dot(c.spin, c.up);
        c.spin += c.up * (-steer_ * 1.6f - yaw) * std::min(1.f, 6.f * dt);
    }
    if (brake_ > 0.f) {
        Vec3 right = glm::normalize(glm::cross(c.forward, c.up));
        float pitch = glm::dot(c.spin, right);
        c.spin += right * (brake_ * 2.2f - pitch) * std::min(1.f, 6.f * dt);
    }
}

// Water holds the car back hard: it comes to a stop within a second or two.
void VehicleController::applyWater(Chassis& c, float dt) {
    if (!water_) return;
    float keep = std::exp(-(1.2f + 0.06f * glm::length(c.velocity)) * dt);
    c.velocity.x *= keep;
    c.velocity.z *= keep;
    c.spin *= std::exp(-2.f * dt);
}

// In the air, or tipped over on the ground, the car turns gently back upright; left on its roof or
// side it gets a small hop so the turn can finish. A car the player is flipping is left to flip.
void VehicleController::applyRighting(Chassis& c, float dt) {
    float upright = glm::dot(c.up, kUp);
    bool tipped = upright < 0.5f && std::abs(forwardSpeed_) < 3.f;
    bool flipping = c.grounded == 0 && brake_ > 0.f && isActiveAndEnabled() && !engine().input().autopilot();
    if ((c.grounded == 0 && !flipping) || tipped) {
        Vec3 axis = glm::cross(c.up, kUp);
        float strength = setup.righting * (tipped ? 3.f : 1.f);
        if (upright < -0.9f && glm::length(axis) < 0.2f) axis = c.forward;  // upside down: roll over
        Vec3 pitchRoll = c.spin - kUp * glm::dot(c.spin, kUp);
        c.spin += (axis * strength - pitchRoll * 0.8f) * dt;
    }
    stuckTime_ = tipped ? stuckTime_ + dt : 0.f;
    if (stuckTime_ > 1.5f) {
        c.body->applyCentralImpulse(btVector3(0, c.mass * 4.f, 0));
        stuckTime_ = 0.f;
    }
}

void VehicleController::afterPhysicsStep(float dt) {
    Backend& b = *backend_;
    if (!b.vehicle) return;
    btRaycastVehicle& v = *b.vehicle;
    detectHits(dt);
    Transform& car = transform();
    Quat carRotation = car.rotation();
    size_t n = std::min(wheelObjects.size(), static_cast<size_t>(v.getNumWheels()));
    for (size_t i = 0; i < n; ++i) {
        GameObject* w = wheelObjects[i].get();
        if (!w) continue;
        const btWheelInfo& info = v.getWheelInfo(static_cast<int>(i));
        Vec3 hub = fromBt(info.m_raycastInfo.m_hardPointWS) +
                   fromBt(info.m_raycastInfo.m_wheelDirectionWS) *
                       static_cast<float>(info.m_raycastInfo.m_suspensionLength);
        Quat steerTurn = glm::angleAxis(static_cast<float>(info.m_steering), kUp);
        Quat roll = glm::angleAxis(-static_cast<float>(info.m_rotation), kRight);
        w->transform().setPositionAndRotation(hub, carRotation * steerTurn * roll);
    }
}

void DrivingControls::releaseAll() {
    boostPressed = throttleHeld = brakeHeld = leftHeld = rightHeld = false;
    wheel = 0.f;
}

}  // namespace sl
