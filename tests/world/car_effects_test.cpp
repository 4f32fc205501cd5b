#include "world/car_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/water_volume.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/particle_renderer.h"
#include "world/car_builder.h"

namespace sl {
namespace {

// Car 0 driven on a flat floor of `surface`, facing -z.
struct Drive {
    std::unique_ptr<EngineHost> engine = std::make_unique<EngineHost>();
    GameObject* car = nullptr;
    explicit Drive(Surface surface = Surface::Road) {
        engine->addSystem(std::make_unique<PhysicsWorld>(*engine));
        engine->CreateObject("floor").add<MeshCollider>(groundMesh(Vec2(2000.f), 100.f)).surface = surface;
        car =
            &engine->Instantiate(Prefab{"car", [](GameObject& r) { buildCar(r, 0, CarBuildMode::Driving); }},
                                 Vec3(0, 0.2f, 0), Quat(1, 0, 0, 0));
        frames(30);
    }
    CarEffects& fx() { return *car->get<CarEffects>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    void hold(DrivingControl c, bool on) { engine->input().setScriptControl(c, on); }
    void launch(float metresPerSecond) { car->get<RigidBody>()->setVelocity(Vec3(0, 0, -metresPerSecond)); }
    std::vector<ParticleRenderer::Instance> live(const Ref<ParticleEmitter>& e) {
        std::vector<ParticleRenderer::Instance> out;
        ParticleRenderer::liveInstances(*e, engine->time().time, out);
        return out;
    }
};

TEST(CarEffects, ADrivenCarHasItsEmittersAndTheNitroFlameStreamsIntoOne) {
    Drive d;
    for (const Ref<ParticleEmitter>* e : {&d.fx().puffs, &d.fx().sparks, &d.fx().marks, &d.fx().flames})
        ASSERT_TRUE(*e && (*e)->capacity() > 0);
    EXPECT_EQ(d.fx().sparks->look, ParticleLook::Streak);
    EXPECT_EQ(d.fx().marks->look, ParticleLook::Mark);
    GameObject* flame = d.engine->FindIncludingInactive("NosPartical");
    ASSERT_TRUE(flame);
    flame->SetActive(true);
    d.frames(30);
    EXPECT_GT(d.fx().flames->emitted(), 40u);
    flame->SetActive(false);
    const size_t thrown = d.fx().flames->emitted();
    d.frames(30);
    EXPECT_EQ(d.fx().flames->emitted(), thrown);
}

// Soft ground smokes at speed; a clean roll on the road does not.
TEST(CarEffects, WheelsRaiseDustBySurface) {
    struct Case {
        Surface surface;
        bool dust;
    };
    for (Case c : {Case{Surface::Grass, true}, Case{Surface::Sand, true}, Case{Surface::Snow, true},
                   Case{Surface::Road, false}}) {
        Drive d(c.surface);
        d.hold(DrivingControl::Throttle, true);
        d.launch(20.f);
        d.frames(60);
        EXPECT_EQ(d.fx().puffs->emitted() > 10u, c.dust) << static_cast<int>(c.surface);
    }
}

TEST(CarEffects, HardBrakingOnTheRoadSmokesAndLaysSkidMarksEndToEnd) {
    Drive d;
    d.launch(28.f);
    d.frames(5);
    d.hold(DrivingControl::Brake, true);
    d.frames(40);
    auto marks = d.live(d.fx().marks);
    ASSERT_GT(marks.size(), 8u);
    EXPECT_GT(d.fx().puffs->emitted(), 5u);
    for (const auto& m : marks) {
        const float half = glm::length(Vec3(m.turn[0], m.turn[1], m.turn[2]));
        EXPECT_GE(half * 2.f, 0.44f);  // a piece runs at least the step
        EXPECT_LT(half * 2.f, 3.f);
        EXPECT_GT(m.thrown[1], 0.9f);  // lies on the ground: its normal is up
        EXPECT_LT(m.color[0], 30);     // dark rubber
    }
}

// The coverage of a straight trail along -z by the marks on it: the largest gap between pieces.
float widestGap(std::vector<ParticleRenderer::Instance> pieces) {
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.place[2] > b.place[2]; });
    float gap = 0.f, reached = pieces.empty() ? 0.f : pieces.front().place[2];
    for (const auto& p : pieces) {
        gap = std::max(gap, reached - (p.place[2] + std::fabs(p.turn[2])));
        reached = std::min(reached, p.place[2] - std::fabs(p.turn[2]));
    }
    return gap;
}

// A slide that wavers about the point where marks begin (the wheel contacts given frame by frame,
// with no physics to overwrite them) lays one unbroken mark of an even shade, not dashes.
TEST(CarEffects, ASlideWaveringAtTheThresholdLaysOneEvenMark) {
    EngineHost engine;
    GameObject& car =
        engine.Instantiate(Prefab{"car", [](GameObject& r) { buildCar(r, 0, CarBuildMode::Driving); }},
                           Vec3(0.f), Quat(1, 0, 0, 0));
    std::vector<WheelContact>& wheels = car.get<VehicleController>()->events().wheelState();
    wheels.assign(4, WheelContact{});
    for (int i = 0; i < 60; ++i) {
        WheelContact& rear = wheels[1];
        rear.grounded = true;
        rear.point = {0.8f, 0.f, -0.4f * static_cast<float>(i)};
        rear.skid = i % 3 == 0 ? 0.5f : 0.75f;
        engine.Frame(1.0 / 60.0);
    }
    std::vector<ParticleRenderer::Instance> marks;
    ParticleRenderer::liveInstances(*car.get<CarEffects>()->marks, engine.time().time, marks);
    ASSERT_GT(marks.size(), 20u);
    EXPECT_LT(widestGap(marks), 0.05f);
    auto [light, dark] = std::minmax_element(
        marks.begin() + 5, marks.end(), [](const auto& a, const auto& b) { return a.color[3] < b.color[3]; });
    EXPECT_LE(dark->color[3] - light->color[3], 12);
}

TEST(CarEffects, AHardHitThrowsSparksFromWhereItHit) {
    Drive d;
    GameObject& wall = d.engine->CreateObject("Wall");
    wall.transform().localPosition = {0.f, 0.f, -30.f};
    wall.add<BoxCollider>(Vec3(20.f, 3.f, 1.f), Vec3(0.f, 1.5f, 0.f)).bounciness = kPropBounciness;
    d.launch(25.f);
    for (int i = 0; i < 90 && d.fx().sparks->emitted() == 0; ++i) d.frames(1);
    auto sparks = d.live(d.fx().sparks);
    ASSERT_GE(sparks.size(), 12u);
    for (const auto& s : sparks) {
        EXPECT_NEAR(s.place[2], -29.5f, 1.f);
        EXPECT_GT(s.thrown[2], -1.f);  // flying off the wall, back towards the car's side
    }
}

TEST(CarEffects, MeetingWaterSplashesAndPloughingOnSprays) {
    Drive d;
    GameObject& lake = d.engine->CreateObject("Lake");
    lake.transform().localPosition = {0.f, 0.f, -60.f};
    lake.add<BoxCollider>(Vec3(40.f, 2.f, 80.f), Vec3(0.f, 1.f, 0.f), true);
    lake.add<WaterVolume>().surfaceHeight = 0.1f;
    size_t atEntry = 0;
    d.car->get<VehicleController>()->events().waterEntry.add(
        [&](const CarWaterEntry&) { atEntry = d.fx().puffs->emitted(); });
    d.hold(DrivingControl::Throttle, true);
    d.launch(25.f);
    d.frames(60);
    ASSERT_GT(atEntry, 0u);
    // The splash itself: a crown thrown up from the surface.
    auto puffs = d.live(d.fx().puffs);
    int rising = 0;
    for (const auto& p : puffs) rising += p.thrown[1] > 3.f ? 1 : 0;
    EXPECT_GE(rising, 16);
    const size_t afterSplash = d.fx().puffs->emitted();
    d.frames(30);
    EXPECT_GT(d.fx().puffs->emitted(), afterSplash);  // spray while it is in the water
}

}  // namespace
}  // namespace sl
