#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "world/car_builder.h"

namespace sl {
namespace {

// A car dropped onto flat ground from a jump's height, level or tilted, with some speed.
TEST(StuntFeel, LandingsStayDownAndComeUpright) {
    struct Case {
        std::string name;
        float height;
        Vec3 tilt;  // pitch, yaw, roll in degrees
    };
    std::vector<Case> cases = {{"level", 4.f, {0, 0, 0}},
                               {"rolled", 3.f, {0, 0, 35}},
                               {"nose down", 3.f, {-25, 0, 0}},
                               {"nose up", 3.f, {20, 0, 10}}};
    for (const Case& c : cases) {
        EngineHost e;
        e.addSystem(std::make_unique<PhysicsWorld>(e));
        e.CreateObject("ground").add<MeshCollider>(groundMesh(Vec2(600.f), 100.f));
        GameObject& car =
            e.Instantiate(Prefab{"car", [](GameObject& r) { buildCar(r, 0, CarBuildMode::Driving); }},
                          Vec3(0, c.height, 0), eulerDegrees(c.tilt));
        car.get<RigidBody>()->setVelocity(car.transform().forward() * 15.f);
        bool landed = false;
        float landedAt = 0.f, highestAfter = -1e9f;
        for (int i = 0; i < 240; ++i) {
            e.Frame(1.0 / 60.0);
            float y = car.transform().position().y;
            if (!landed && car.get<VehicleController>()->grounded()) {
                landed = true;
                landedAt = y;
            }
            if (landed) highestAfter = std::max(highestAfter, y);
        }
        ASSERT_TRUE(landed) << c.name;
        EXPECT_LT(highestAfter - landedAt, 0.3f) << c.name << ": bounced";
        EXPECT_GT(car.transform().up().y, 0.97f) << c.name << ": not upright";
        EXPECT_LT(car.transform().position().y, 0.2f) << c.name << ": not on its wheels";
    }
}

}  // namespace
}  // namespace sl
