#include "world/car_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "support/test_game.h"

namespace sl {
namespace {

GameObject& spawn(Engine& e, int index, CarBuildMode mode) {
    return e.Instantiate(Prefab{"car", [index, mode](GameObject& root) { buildCar(root, index, mode); }});
}

TEST(Cars, EveryTemplateDrivesWithItsPaintSectionsAndNitroFlame) {
    std::set<std::string> names;
    for (int i = 0; i < carCount(); ++i) {
        EngineHost e;
        GameObject& car = spawn(e, i, CarBuildMode::Driving);
        CarBody* body = car.get<CarBody>();
        ASSERT_NE(body, nullptr) << i;
        names.insert(body->carName);
        EXPECT_TRUE(car.compareTag("Player")) << i;
        EXPECT_NE(car.get<RigidBody>(), nullptr) << i;
        EXPECT_NE(car.get<BoxCollider>(), nullptr) << i;
        EXPECT_NE(car.get<VehicleCameraConfig>(), nullptr) << i;
        ASSERT_NE(car.get<VehicleController>(), nullptr) << i;
        EXPECT_EQ(car.get<VehicleController>()->setup.wheels.size(), 4u) << i;
        ASSERT_NE(car.get<AudioSource>(), nullptr) << i;
        EXPECT_EQ(car.get<AudioSource>()->clip, "engine");
        GameObject* flame = car.findChild("NosPartical");
        ASSERT_NE(flame, nullptr) << i;
        EXPECT_FALSE(flame->activeSelf());
        ASSERT_EQ(body->paintSections.size(), 3u) << i;
        EXPECT_EQ(body->paintSections[0].renderers.front(), body->bodyRenderer);
        EXPECT_EQ(body->paintSections[0].materialNumbers, std::vector<int>{0});
        EXPECT_EQ(body->paintSections[2].renderers.size(), 4u);  // the rims of the four wheels
        body->paint(0, Color::hex(0x123456));
        EXPECT_EQ(body->bodyRenderer->materials[0].color, Color::hex(0x123456));
        EXPECT_GE(body->bodyRenderer->mesh->submeshCount(), body->bodyRenderer->materials.size());
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(carCount()));  // every car its own
}

TEST(Cars, ShowroomCarsAreOnlyTheModel) {
    EngineHost e;
    GameObject& car = spawn(e, 3, CarBuildMode::Showroom);
    EXPECT_NE(car.get<CarBody>(), nullptr);
    EXPECT_EQ(car.get<RigidBody>(), nullptr);
    EXPECT_EQ(car.get<VehicleController>(), nullptr);
    EXPECT_FALSE(car.compareTag("Player"));
    EXPECT_EQ(car.get<CarBody>()->carName, carDisplayName(3));
}

TEST(Cars, AnIndexOutOfRangeBuildsTheNearestCar) {
    struct Case {
        int asked, built;
    };
    for (Case c : {Case{-3, 0}, Case{11, 10}, Case{42, 10}}) {
        EngineHost e;
        GameObject& car = spawn(e, c.asked, CarBuildMode::Showroom);
        EXPECT_EQ(car.get<CarBody>()->carIndex, c.built) << c.asked;
    }
    EXPECT_EQ(carDisplayName(11), "");
}

TEST(Cars, TheShippedCarFileIsValid) {
    std::string error;
    EXPECT_TRUE(validateCarFile(assetDir() + "/cars/cars.json", error)) << error;
    EXPECT_FALSE(validateCarFile(assetDir() + "/cars/none.json", error));
    EXPECT_NE(error.find("none.json: file: cannot be read"), std::string::npos) << error;
}

TEST(Cars, AMisspeltFieldNamesTheFileAndTheField) {
    test::TempDir dir;
    const std::string file = (dir.path / "cars.json").string();
    std::ofstream(file) << R"({"cars": [{"name": "A", "parts": [], "handling": {"frontGirp": 4}}]})";
    std::string error;
    EXPECT_FALSE(validateCarFile(file, error));
    EXPECT_EQ(error.rfind(file + ": cars[0].handling.frontGirp: unknown field", 0), 0u) << error;
}

}  // namespace
}  // namespace sl
