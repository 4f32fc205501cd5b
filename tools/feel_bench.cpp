#include "tools/feel_bench.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "upgrades/upgrade_tables.h"
#include "world/car_builder.h"

namespace sl {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A car on a large flat floor, placed at `height` with `speed` m/s along its nose.
struct Rig {
    std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>();
    GameObject* car = nullptr;
    float clock = 0.f;

    Rig(const FeelCar& c, float height = 0.2f, float speed = 0.f) {
        engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
        engine->CreateObject("floor").add<MeshCollider>(groundMesh(Vec2(6000.f), 200.f));
        int index = c.carIndex;
        car = &engine->Instantiate(
            Prefab{"car", [index](GameObject& root) { buildCar(root, index, CarBuildMode::Driving); }},
            Vec3(0, height, 0), Quat(1, 0, 0, 0));
        VehicleController& v = vc();
        v.setTopSpeed(c.topSpeed);
        v.setEngineTorque(c.torque);
        v.setMaxSteeringAngle(c.steering);
        if (speed > 0.f) {
            engine->Frame(kFrame);
            body().setVelocity(car->transform().forward() * speed);
        }
    }
    VehicleController& vc() { return *car->get<VehicleController>(); }
    RigidBody& body() { return *car->get<RigidBody>(); }
    void frame() {
        engine->Frame(kFrame);
        clock += static_cast<float>(kFrame);
    }
    void run(float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            frame();
            if (each) each();
        }
    }
    void hold(DrivingControl c, bool on) { engine->input().setScriptControl(c, on); }
    float kmh() { return vc().forwardSpeed() * 3.6f; }
    float heading() {
        Vec3 f = car->transform().forward();
        return glm::degrees(std::atan2(-f.x, -f.z));
    }
    float pitch() { return glm::degrees(std::asin(std::clamp(car->transform().forward().y, -1.f, 1.f))); }
    // Throttle on and off around `kmh`, as a player holds a speed with an on/off pedal.
    void holdSpeed(float target) { hold(DrivingControl::Throttle, kmh() < target); }
};

float angleBetween(float from, float to) {
    float d = std::fmod(to - from + 540.f, 360.f) - 180.f;
    return std::abs(d);
}

void launch(const FeelCar& c, FeelFigures& f) {
    Rig r(c);
    r.run(1.f);
    r.hold(DrivingControl::Throttle, true);
    float start = r.clock;
    r.run(20.f, [&] {
        float v = r.kmh();
        if (f.zeroTo60 < 0.f && v >= 60.f) f.zeroTo60 = r.clock - start;
        if (f.zeroTo100 < 0.f && v >= 100.f) f.zeroTo100 = r.clock - start;
    });
    f.topAfter20s = r.kmh();
}

void steeringTap(const FeelCar& c, FeelFigures& f) {
    Rig r(c);
    r.run(1.f);
    r.run(6.f, [&] { r.holdSpeed(58.f); });
    float start = r.heading();
    r.hold(DrivingControl::Right, true);
    r.run(0.2f, [&] { r.holdSpeed(58.f); });
    r.hold(DrivingControl::Right, false);
    f.tapAtRelease = angleBetween(start, r.heading());
    r.run(1.5f, [&] { r.holdSpeed(58.f); });
    f.tapFinal = angleBetween(start, r.heading());
}

float yawRateAt(const FeelCar& c, float kmh) {
    if (kmh > c.topSpeed - 2.f) return 0.f;
    Rig r(c);
    r.run(1.f);
    r.run(12.f, [&] { r.holdSpeed(kmh); });
    r.hold(DrivingControl::Right, true);
    r.run(1.f, [&] { r.holdSpeed(kmh); });
    float before = r.heading();
    r.run(0.5f, [&] { r.holdSpeed(kmh); });
    return angleBetween(before, r.heading()) / 0.5f;
}

void parked(const FeelCar& c, FeelFigures& f) {
    Rig r(c);
    float lastMoving = 0.f;
    r.run(6.f, [&] {
        Vec3 v = r.body().velocity();
        if (glm::length(v) >= 0.02f) lastMoving = r.clock;
        if (r.clock >= 3.f) f.parkedVerticalSpeed = std::max(f.parkedVerticalSpeed, std::abs(v.y));
    });
    f.parkedSettle = lastMoving;
}

void landing(const FeelCar& c, FeelFigures& f) {
    Rig r(c, 3.f, 12.f);
    float touch = -1.f, touchY = 0.f, highest = -1e9f, lastMoving = 0.f;
    r.run(5.f, [&] {
        float y = r.car->transform().position().y;
        if (touch < 0.f && r.vc().grounded()) {
            touch = r.clock;
            touchY = y;
        }
        if (touch < 0.f) return;
        highest = std::max(highest, y);
        if (std::abs(r.body().velocity().y) >= 0.05f) lastMoving = r.clock;
    });
    f.landingRebound = touch < 0.f ? 0.f : std::max(0.f, highest - touchY);
    f.landingSettle = touch < 0.f ? -1.f : std::max(0.f, lastMoving - touch);
}

void airControl(const FeelCar& c, FeelFigures& f) {
    Rig r(c, 60.f, 20.f);
    r.run(0.1f);
    float before = r.pitch();
    r.hold(DrivingControl::Brake, true);
    r.run(0.8f);
    f.airPitch = r.pitch() - before;
}

FeelCar upgradedCar(const char* label, int car, int step) {
    auto value = [&](UpgradeStat s) {
        const UpgradeSteps& t = upgradeSteps(s, car);
        return static_cast<float>(step == 0 ? t.startValue : t.values[static_cast<size_t>(step - 1)]);
    };
    return {label, car, value(UpgradeStat::Speed), value(UpgradeStat::Accel), value(UpgradeStat::Steering)};
}

}  // namespace

FeelFigures measureFeel(const FeelCar& c) {
    FeelFigures f;
    launch(c, f);
    steeringTap(c, f);
    f.yawRate30 = yawRateAt(c, 30.f);
    f.yawRate60 = yawRateAt(c, 60.f);
    f.yawRate100 = yawRateAt(c, 100.f);
    parked(c, f);
    landing(c, f);
    airControl(c, f);
    return f;
}

int runFeelBench(std::FILE* out) {
    FeelCar nitro = upgradedCar("car 1 on nitro", 0, 0);
    nitro.topSpeed = static_cast<float>(upgradeSteps(UpgradeStat::Nitro, 0).startValue);
    nitro.torque = 25000.f;
    const FeelCar cars[] = {upgradedCar("car 1 start", 0, 0), upgradedCar("car 5 start", 4, 0),
                            upgradedCar("car 10 start", 9, 0), upgradedCar("car 10 upgraded", 9, 4), nitro};
    std::fprintf(out, "feel bench (flat floor, 1/60 s frames; deterministic: every run prints the same)\n");
    std::fprintf(out, "%-16s %5s %6s %5s | %6s %6s %6s | %6s %6s %6s | %7s %6s | %6s %6s | %6s\n", "car",
                 "top", "torque", "steer", "0-60s", "0-100s", "v@20s", "tapRel", "tapEnd", "after", "parkVy",
                 "settle", "rebnd", "lndSet", "airPch");
    for (const FeelCar& c : cars) {
        FeelFigures f = measureFeel(c);
        std::fprintf(
            out,
            "%-16s %5.0f %6.0f %5.0f | %6.2f %6.2f %6.1f | %6.1f %6.1f %6.1f | %7.4f %6.2f | %6.3f %6.2f | "
            "%6.1f\n",
            c.label, c.topSpeed, c.torque, c.steering, f.zeroTo60, f.zeroTo100, f.topAfter20s, f.tapAtRelease,
            f.tapFinal, f.tapFinal - f.tapAtRelease, f.parkedVerticalSpeed, f.parkedSettle, f.landingRebound,
            f.landingSettle, f.airPitch);
        std::fprintf(out, "%-16s full-lock yaw rate: %.1f deg/s at 30 km/h, %.1f at 60, %.1f at 100\n", "",
                     f.yawRate30, f.yawRate60, f.yawRate100);
    }
    std::fprintf(
        out,
        "0-60s/0-100s: seconds of full throttle; tapRel/tapEnd: heading change (deg) at the release of a "
        "0.2 s steering tap at 58 km/h and 1.5 s later; parkVy: largest vertical speed (m/s) of a parked "
        "car 3-6 s after being set down; settle: s until it stays still; rebnd/lndSet: rise (m) and "
        "settling time (s) after a 3 m drop; airPch: nose-up degrees after 0.8 s of brake in the air\n");
    return 0;
}

}  // namespace sl
