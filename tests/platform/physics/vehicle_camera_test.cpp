#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "world/car_builder.h"

namespace sl {
namespace {

struct ChaseScene {
    EngineHost e;
    GameObject& car = e.CreateObject("car");
    GameObject& camera = e.CreateObject("camera");
    ChaseScene() {
        e.addSystem(std::make_unique<PhysicsWorld>(e));
        car.setTag("Player");
        // Set before the first frame: the test below expects the camera to have taken over this 9
        // after one frame.
        car.add<VehicleCameraConfig>().chaseDistance = 9.f;
        camera.add<VehicleCamera>();
    }
};

TEST(VehicleCamera, FollowsThePlayerFromItsOwnChaseDistance) {
    ChaseScene s;
    s.e.Frame(1.0 / 60.0);
    VehicleCamera& cam = *s.camera.get<VehicleCamera>();
    EXPECT_FLOAT_EQ(cam.chaseDistance, 9.f);
    Vec3 at = s.camera.transform().position();
    EXPECT_NEAR(at.z, 9.f, 0.01f);  // behind: the car faces -Z
    EXPECT_GT(at.y, 2.f);
    EXPECT_GT(glm::dot(s.camera.transform().forward(), kForward), 0.9f);  // looking along the car

    cam.chaseDistance = 14.f;  // the nitro pulls it back; the camera eases out to it
    for (int i = 0; i < 120; ++i) s.e.Frame(1.0 / 60.0);
    EXPECT_NEAR(s.camera.transform().position().z, 14.f, 0.1f);
}

TEST(VehicleCamera, ComesInFrontOfATrackWallInsteadOfGoingThrough) {
    ChaseScene s;
    GameObject& wall = s.e.CreateObject("ramp");
    wall.transform().setPosition({0, 2, 5});
    // Centred on z = 5 and 1 m thick, the wall shows the car a face at z = 4.5. At its usual 9 m
    // the camera would stand behind it.
    wall.add<BoxCollider>(Vec3(20, 10, 1));
    s.e.Frame(1.0 / 60.0);
    s.e.Frame(1.0 / 60.0);
    EXPECT_LT(s.camera.transform().position().z, 4.5f);
}

TEST(VehicleCamera, AHitShakesTheViewAndTheShakeDiesAway) {
    EngineHost e;
    e.addSystem(std::make_unique<PhysicsWorld>(e));
    e.CreateObject("floor").add<MeshCollider>(groundMesh(Vec2(400.f), 100.f));
    GameObject& tree = e.CreateObject("tree");
    tree.transform().setPosition({0, 0, -25});
    tree.add<BoxCollider>(Vec3(0.8f, 5.f, 0.8f), Vec3(0, 2.5f, 0)).bounciness = kPropBounciness;
    GameObject& car =
        e.Instantiate(Prefab{"car", [](GameObject& r) { buildCar(r, 0, CarBuildMode::Driving); }},
                      Vec3(0, 0.2f, 0), Quat(1, 0, 0, 0));
    VehicleCamera& cam = e.CreateObject("camera").add<VehicleCamera>();
    for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60.0);
    EXPECT_EQ(cam.shakeAmount(), 0.f);  // driving along: a steady view
    car.get<RigidBody>()->setVelocity({0, 0, -22});
    float strongest = 0.f;
    for (int i = 0; i < 90; ++i) {
        e.Frame(1.0 / 60.0);
        strongest = std::max(strongest, cam.shakeAmount());
    }
    EXPECT_GT(strongest, 0.5f);
    for (int i = 0; i < 120; ++i) e.Frame(1.0 / 60.0);
    EXPECT_EQ(cam.shakeAmount(), 0.f);
}

}  // namespace
}  // namespace sl
