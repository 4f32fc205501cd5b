#include "platform/physics/car_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/water_volume.h"
#include "platform/render/mesh_builders.h"
#include "world/car_builder.h"

namespace sl {
namespace {

// Car 0 on a flat floor of `surface`, facing -z, optionally placed in the air and moving.
struct Drive {
    std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>();
    GameObject* car = nullptr;
    explicit Drive(Surface surface = Surface::Road, float height = 0.2f) {
        engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
        engine->CreateObject("floor").add<MeshCollider>(groundMesh(Vec2(2000.f), 100.f)).surface = surface;
        car =
            &engine->Instantiate(Prefab{"car", [](GameObject& r) { buildCar(r, 0, CarBuildMode::Driving); }},
                                 Vec3(0, height, 0), Quat(1, 0, 0, 0));
        frames(1);
    }
    VehicleController& vc() { return *car->get<VehicleController>(); }
    CarEvents& events() { return vc().events(); }
    RigidBody& body() { return *car->get<RigidBody>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    void hold(DrivingControl c, bool on) { engine->input().setScriptControl(c, on); }
    void launch(float metresPerSecond) { body().setVelocity(Vec3(0, 0, -metresPerSecond)); }
    float kmh() { return glm::length(body().velocity()) * 3.6f; }
};

TEST(CarEvents, HittingATreeBouncesTheCarBackAndReportsTheHit) {
    Drive d;
    d.frames(60);
    GameObject& tree = d.engine->CreateObject("Tree");
    // The trunk is 0.8 deep around z -30, so its near face is at -29.6, the expected hit point.
    tree.transform().localPosition = {0.f, 0.f, -30.f};
    tree.add<BoxCollider>(Vec3(0.8f, 5.f, 0.8f), Vec3(0.f, 2.5f, 0.f)).bounciness = kPropBounciness;
    std::vector<CarHit> hits;
    d.events().hit.add([&](const CarHit& h) { hits.push_back(h); });
    d.launch(25.f);  // 90 km/h
    // The highest values over the run are kept, since recovery and rebound can both have faded by
    // the last frame.
    float recovering = 0.f, backwards = 0.f;
    for (int i = 0; i < 90; ++i) {
        d.frames(1);
        recovering = std::max(recovering, d.vc().crashRecovery());
        backwards = std::max(backwards, d.body().velocity().z);
    }
    // Exactly one report: neither the frames spent touching the tree nor the rebound may add
    // another.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].other.get(), &tree);
    EXPECT_GT(hits[0].speedChange, 20.f);
    EXPECT_NEAR(hits[0].point.z, -29.6f, 0.6f);
    EXPECT_GT(hits[0].normal.z, 0.7f);  // from the tree towards the car
    EXPECT_GT(recovering, 0.5f);
    // It bounces back off the tree instead of stopping dead against it.
    EXPECT_GT(backwards, 5.f);
}

TEST(CarEvents, AHardTouchDownIsALanding) {
    // From a height of 4 the car is still falling after the constructor's single frame. The launch
    // then sets its vertical speed to zero, so the landing speed comes from the fall that follows.
    Drive d(Surface::Road, 4.f);
    std::vector<CarLanding> landings;
    d.events().hardLanding.add([&](const CarLanding& l) { landings.push_back(l); });
    d.launch(12.f);
    d.frames(120);
    // The two seconds leave time for the car to bounce on its suspension, which must not count as
    // a second landing.
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_GT(landings[0].speed, 5.f);
    EXPECT_GT(landings[0].airTime, 0.5f);
    EXPECT_LT(landings[0].point.y, 0.2f);
}

TEST(CarEvents, WheelsReportTheirSurfaceAndSkidUnderHardBraking) {
    Drive d(Surface::Grass);
    d.frames(30);
    d.launch(22.f);
    d.frames(30);
    ASSERT_EQ(d.events().wheels().size(), 4u);
    for (const WheelContact& w : d.events().wheels()) {
        EXPECT_TRUE(w.grounded);
        EXPECT_EQ(w.surface, Surface::Grass);
    }
    EXPECT_EQ(d.events().strongestSkid(), 0.f);  // rolling straight
    d.hold(DrivingControl::Brake, true);
    // Ten frames are short enough to catch the wheels skidding while the car is still moving fast.
    d.frames(10);
    EXPECT_GT(d.events().strongestSkid(), 0.5f);
}

TEST(CarEvents, WaterHoldsTheCarBackAndReportsTheEntry) {
    Drive d;
    d.frames(30);
    GameObject& lake = d.engine->CreateObject("Lake");
    lake.transform().localPosition = {0.f, 0.f, -60.f};
    lake.add<BoxCollider>(Vec3(40.f, 2.f, 80.f), Vec3(0.f, 1.f, 0.f), true);
    lake.add<WaterVolume>().surfaceHeight = 0.1f;
    std::vector<CarWaterEntry> entries;
    d.events().waterEntry.add([&](const CarWaterEntry& w) { entries.push_back(w); });
    d.hold(DrivingControl::Throttle, true);
    d.launch(25.f);
    d.frames(60);
    // The car stays in the water for many frames, but only the crossing into it is an entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_GT(entries[0].speed, 20.f);
    // The point is put on the water's surface, at surfaceHeight, not at the car's own height.
    EXPECT_NEAR(entries[0].point.y, 0.1f, 1e-4f);
    EXPECT_TRUE(d.events().inWater());
    d.frames(120);
    EXPECT_LT(d.kmh(), 15.f);  // still on the throttle, yet it does not drive on
}

TEST(CarEvents, NitroFollowsTheBoostInput) {
    Drive d;
    GameObject& canvas = d.engine->CreateObject("controls");
    // The controls sit on an object of their own and are never handed to the car; its controller
    // has to pick up the boost through the engine.
    DrivingControls& pad = canvas.add<DrivingControls>();
    std::vector<bool> seen;
    d.events().nitro.add([&](bool on) { seen.push_back(on); });
    pad.pressBoost();
    d.frames(3);
    pad.releaseBoost();
    d.frames(3);
    // Each state is held for three frames but reported once, so the event marks changes and not
    // every frame.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace sl
