#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "world/car_builder.h"

namespace sl {
namespace {

// A car on a large flat floor (or, without `physics`, on nothing at all).
struct CarOnFloor {
    std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>();
    GameObject* car = nullptr;
    explicit CarOnFloor(bool physics = true, int index = 0) {
        if (physics) {
            engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
            GameObject& floor = engine->CreateObject("floor");
            floor.add<MeshCollider>(groundMesh(Vec2(4000.f), 200.f));
        }
        car = &engine->Instantiate(
            Prefab{"car", [index](GameObject& root) { buildCar(root, index, CarBuildMode::Driving); }},
            Vec3(0, 0.2f, 0), Quat(1, 0, 0, 0));
        frames(60);  // settle on the suspension
    }
    VehicleController& vc() { return *car->get<VehicleController>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    void hold(DrivingControl c, bool on) { engine->input().setScriptControl(c, on); }
    float kmh() { return glm::length(car->get<RigidBody>()->velocity()) * 3.6f; }
    // Seconds of full throttle until `target` km/h, or -1 if not reached within `limit`.
    float timeTo(float target, float limit) {
        hold(DrivingControl::Throttle, true);
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            frames(1);
            if (kmh() >= target) return (i + 1) / 60.f;
        }
        return -1.f;
    }
};

TEST(Vehicle, TorqueSetsTheAcceleration) {
    struct Case {
        float torque;
        float speedAfter3s = 0;
    };
    std::vector<Case> cases = {{2500}, {20000}, {25000}, {30000}};
    // By reference, since the measured speed is stored in the case for the comparison afterwards.
    for (Case& c : cases) {
        CarOnFloor f;
        f.vc().setTopSpeed(400.f);
        f.vc().setEngineTorque(c.torque);
        // With the cap at 400 the target of 1000 km/h is out of reach, so this simply means 3
        // seconds of full throttle and the result is not used.
        f.timeTo(1000.f, 3.f);
        c.speedAfter3s = f.kmh();
    }
    for (size_t i = 1; i < cases.size(); ++i)
        EXPECT_GT(cases[i].speedAfter3s, cases[i - 1].speedAfter3s + 3.f) << "torque " << cases[i].torque;
    EXPECT_GT(cases[0].speedAfter3s, 10.f);  // the speed zones' torque still pulls the car along

    // Far from its top speed the start torque pulls 0-100 km/h in about 4 s.
    CarOnFloor f;
    f.vc().setTopSpeed(200.f);
    f.vc().setEngineTorque(20000.f);
    float t = f.timeTo(100.f, 15.f);
    EXPECT_GT(t, 3.2f);
    EXPECT_LT(t, 4.8f);
}

TEST(Vehicle, TopSpeedCapHolds) {
    CarOnFloor f;
    f.vc().setTopSpeed(60.f);
    f.vc().setEngineTorque(30000.f);
    f.hold(DrivingControl::Throttle, true);
    float highest = 0.f;
    for (int i = 0; i < 12 * 60; ++i) {
        f.frames(1);
        // The highest speed is kept because a brief overshoot would not show in the speed at the
        // end. The cap gets 2 km/h of slack.
        highest = std::max(highest, f.kmh());
    }
    EXPECT_LE(highest, 62.f);
    EXPECT_GT(f.kmh(), 55.f);
    // Lowering the cap while fast (nitro released) brings the car back down to it.
    f.vc().setTopSpeed(30.f);
    // The throttle is still held during these 6 seconds, so the limit itself has to slow the car,
    // not a lifted foot.
    f.frames(6 * 60);
    EXPECT_LE(f.kmh(), 32.f);
}

TEST(Vehicle, DisabledCarIgnoresInputAndRollsOut) {
    CarOnFloor f;
    f.vc().setEngineTorque(20000.f);
    f.vc().setEnabled(false);
    f.hold(DrivingControl::Throttle, true);
    f.hold(DrivingControl::Left, true);
    f.frames(120);
    EXPECT_LT(f.kmh(), 1.f);
    EXPECT_EQ(f.vc().throttleInput(), 0.f);
    EXPECT_EQ(f.vc().steerInput(), 0.f);

    f.vc().setEnabled(true);
    f.hold(DrivingControl::Left, false);
    f.frames(5 * 60);
    float driving = f.kmh();
    ASSERT_GT(driving, 50.f);
    f.vc().setEnabled(false);
    f.frames(60);
    EXPECT_LT(f.kmh(), driving);         // no more drive
    EXPECT_GT(f.kmh(), driving * 0.7f);  // but no brakes either: it rolls on
}

TEST(Vehicle, SteeringFollowsTheGlobalSettings) {
    struct Case {
        std::string name;
        bool tilt, wheel;
        float expected;  // steer input with: tilt to the right, wheel turned left, left button held
    };
    std::vector<Case> cases = {
        {"buttons", false, false, -1.f}, {"wheel", false, true, -0.5f}, {"tilt", true, false, 1.f}};
    for (const Case& c : cases) {
        CarOnFloor f(false);
        SteeringSettings::useAccelerometer = c.tilt;
        SteeringSettings::useSteeringWheel = c.wheel;
        GameObject& canvas = f.engine->CreateObject("controls");
        canvas.setTag("DrivingControlsCanvas");
        DrivingControls& pad = canvas.add<DrivingControls>();
        pad.leftHeld = true;
        pad.wheel = -0.5f;
        f.engine->input().setAcceleration({0.6f, -0.8f, 0.f});
        f.frames(60);
        EXPECT_NEAR(f.vc().steerInput(), c.expected, 1e-4f) << c.name;
    }
}

TEST(Vehicle, DrivingStepReportsThrottleAndKeepsSettingsWithoutPhysics) {
    CarOnFloor f(false);
    std::vector<float> seen;
    // Added after the fixture's 60 settling frames, so only the three frames below are recorded,
    // one report for each.
    f.vc().onDrivingStep.add([&](float t) { seen.push_back(t); });
    f.vc().setTopSpeed(123.f);
    f.vc().setMaxSteeringAngle(40.f);
    f.hold(DrivingControl::Throttle, true);
    f.frames(3);
    EXPECT_EQ(seen, (std::vector<float>{1.f, 1.f, 1.f}));
    EXPECT_EQ(f.vc().topSpeed(), 123.f);
    EXPECT_EQ(f.vc().maxSteeringAngle(), 40.f);
}

TEST(Vehicle, EngineOffSilencesTheEngineSound) {
    CarOnFloor f;
    AudioSource* sound = f.car->get<AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(sound->mute);
    f.vc().setEngineOn(false);
    // The mute is looked at after a frame has run, not straight after the call.
    f.frames(1);
    EXPECT_TRUE(sound->mute);
}

TEST(Vehicle, SteeringEasesWithSpeed) {
    CarOnFloor f;
    f.vc().setMaxSteeringAngle(45.f);
    // Read while the car stands still, where the full 45 degrees must be available.
    float standing = f.vc().effectiveSteeringAngle();
    f.vc().setTopSpeed(160.f);
    f.vc().setEngineTorque(30000.f);
    f.timeTo(150.f, 30.f);
    EXPECT_FLOAT_EQ(standing, 45.f);
    EXPECT_LT(f.vc().effectiveSteeringAngle(), 15.f);
    // Full lock at 150 km/h: the car turns but does not spin round.
    f.hold(DrivingControl::Left, true);
    f.frames(90);
    Vec3 v = f.car->get<RigidBody>()->velocity();
    Vec3 ahead = f.car->transform().forward();
    // Keeps the angle between travel and nose under about 37 degrees; a car that spun round would
    // give a negative value.
    EXPECT_GT(glm::dot(glm::normalize(v), ahead), 0.8f);
    EXPECT_GT(f.car->transform().up().y, 0.9f);
}

}  // namespace
}  // namespace sl
