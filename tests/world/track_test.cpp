#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/physics_world.h"
#include "world/car_builder.h"
#include "world/track_builder.h"
#include "world/track_file.h"
#include "world/track_path.h"

namespace sl {
namespace {

const char* kFile = "levels/ground/level03.json";

TEST(TrackFile, BrokenFilesNameTheFileAndTheField) {
    struct Case {
        std::string json;
        std::string error;
    };
    const std::string four = R"({"type":"straight","length":30},{"type":"straight","length":30},)"
                             R"({"type":"straight","length":30},{"type":"straight","length":30},)";
    std::string longest;  // five pieces of nearly the longest a piece may be
    for (int i = 0; i < 5; ++i) longest += R"({"type":"straight","length":1999},)";
    std::vector<Case> cases = {
        {R"({"pieces":[)" + four + R"({"type":"straight","length":"long"}]})",
         "pieces[4].length: expected a number"},
        {R"({"pieces":[{"type":"loop","length":30}]})", "pieces[0].type: unknown piece \"loop\""},
        {R"({"pieces":[{"type":"curve","length":30}]})", "pieces[0].turn: a curve needs a turn in degrees"},
        {R"({"pieces":[{"type":"straight"}]})", "pieces[0].length: missing"},
        {R"({"name":"x"})", "pieces: missing"},
        {R"({"pieces":[]})", "pieces: a track needs at least one piece"},
        {R"({"environment":"space","pieces":[{"type":"straight","length":30}]})",
         "environment: expected \"ground\" or \"sky\""},
        {R"({"pieces":[{"type":"straight","length":30}],"items":[{"kind":"nos","piece":5}]})",
         "items[0].piece: there is no piece 5 (the track has 1)"},
        {R"({"pieces":[{"type":"straight","length":30}],"items":[{"kind":"nos","size":[1,2]}]})",
         "items[0].size: expected three numbers [x, y, z]"},
        {R"({"pieces": [ {"type": "straight",)", "file: is not valid JSON"},
        // A misspelt field or theme is an error, not a silent default.
        {R"({"pieces":[{"type":"straight","lenght":30}]})",
         "pieces[0].lenght: unknown field (expected one of type,"},
        {R"({"theme":"medow","pieces":[{"type":"straight","length":30}]})", "theme: unknown theme \"medow\""},
        {R"({"widht":12,"pieces":[{"type":"straight","length":30}]})", "widht: unknown field"},
        {R"({"pieces":[{"type":"straight","length":30}],"items":[{"kind":"spinner","sped":3}]})",
         "items[0].sped: unknown field"},
        // The scenery: known fields and props, in range, and nothing on the ground of a sky track.
        {R"({"scenery":{"prop":["rock"]},"pieces":[{"type":"straight","length":30}]})",
         "scenery.prop: unknown field"},
        {R"({"scenery":{"props":["rock","palm"]},"pieces":[{"type":"straight","length":30}]})",
         "scenery.props[1]: \"palm\" cannot be scattered here (one of tree, pine, cactus, rock, cloud, "
         "balloon)"},
        {R"({"scenery":{"props":["nos"]},"pieces":[{"type":"straight","length":30}]})",
         "scenery.props[0]: \"nos\" cannot be scattered here"},
        {R"({"environment":"sky","scenery":{"props":["pine"]},"pieces":[{"type":"straight","length":30}]})",
         "scenery.props[0]: \"pine\" cannot be scattered here (one of cloud, balloon)"},
        {R"({"scenery":{"props":[3]},"pieces":[{"type":"straight","length":30}]})",
         "scenery.props[0]: expected the name of a prop"},
        {R"({"scenery":{"count":500},"pieces":[{"type":"straight","length":30}]})",
         "scenery.count: expected 0 to 300"},
        {R"({"scenery":{"props":[],"count":5},"pieces":[{"type":"straight","length":30}]})",
         "scenery.props: a count needs props to scatter"},
        {R"({"scenery":{"mounds":-1},"pieces":[{"type":"straight","length":30}]})",
         "scenery.mounds: expected 0 to 40"},
        {R"({"environment":"sky","scenery":{"mounds":4},"pieces":[{"type":"straight","length":30}]})",
         "scenery.mounds: only on the ground"},
        {R"({"scenery":{"roadside":"lamps"},"pieces":[{"type":"straight","length":30}]})",
         "scenery.roadside: expected \"none\", \"posts\" or \"poles\""},
        {R"({"environment":"sky","scenery":{"roadside":"posts"},"pieces":[{"type":"straight","length":30}]})",
         "scenery.roadside: only on the ground"},
        {R"({"scenery":[],"pieces":[{"type":"straight","length":30}]})", "scenery: expected an object"},
        // Numbers a track cannot hold, whoever wrote them.
        {R"({"pieces":[{"type":"straight","length":30,"rise":1e30}]})", "pieces[0].rise: expected -60 to 60"},
        {R"({"pieces":[{"type":"straight","length":30,"speed":-5}]})", "pieces[0].speed: expected 0 to 250"},
        {R"({"pieces":[{"type":"straight","length":1e39}]})", "pieces[0].length: expected a number"},
        {R"({"pieces":[{"type":"straight","length":30}],"items":[{"kind":"cone","piece":4294967296}]})",
         "items[0].piece: expected a whole number"},
        {R"({"pieces":[{"type":"straight","length":30}],"items":[{"kind":"cone","side":-1e5}]})",
         "items[0].side: expected -2000 to 2000"},
        {R"({"startHeight":5000,"pieces":[{"type":"straight","length":30}]})", "startHeight: expected -1000"},
        {R"({"par":[40,30],"pieces":[{"type":"straight","length":30}]})",
         "par: expected [three-star seconds"},
        {R"({"pieces":[)" + longest + longest + R"({"type":"straight","length":1999}]})",
         "pieces: the track is 21989 metres long (at most 20000)"},
    };
    for (const Case& c : cases) {
        TrackSpec spec;
        std::string error;
        EXPECT_FALSE(parseTrack(c.json, kFile, spec, error)) << c.json;
        EXPECT_EQ(error.rfind(std::string(kFile) + ": " + c.error, 0), 0u) << "got: " << error;
    }
}

// A file's scenery sets what it names; the rest is its theme's.
TEST(TrackFile, SceneryFallsBackOnTheTheme) {
    TrackSpec spec;
    std::string error;
    ASSERT_TRUE(
        parseTrack(R"({"theme":"snow","scenery":{"count":12},"pieces":[{"type":"straight","length":30}]})",
                   kFile, spec, error))
        << error;
    const TrackScenery snow = themeScenery("snow", TrackEnvironment::Ground);
    EXPECT_EQ(spec.scenery.count, 12);
    EXPECT_EQ(spec.scenery.props, snow.props);
    EXPECT_EQ(spec.scenery.mounds, snow.mounds);
    EXPECT_EQ(spec.scenery.roadside, Roadside::Poles);
    ASSERT_TRUE(
        parseTrack(R"({"environment":"sky","theme":"night","pieces":[{"type":"straight","length":30}]})",
                   kFile, spec, error));
    EXPECT_EQ(spec.scenery.roadside, Roadside::None);  // the night's posts stand on the ground
    EXPECT_EQ(spec.scenery.mounds, 0);
}

TEST(TrackFile, BrokenFileBuildsNothing) {
    EngineHost e;
    GameObject& level = e.CreateObject("Level");
    std::string error;
    TrackPath path = buildTrack(level, "/nowhere/levels/sky/level09.json", {}, error);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(error, "levels/sky/level09.json: file: cannot be read");
    EXPECT_TRUE(level.children().empty());
}

// A level with every kind of zone: the objects the game's triggers look for are all there.
// A line along -z: flat, a gap, flat again, then a steep ramp. A car is put back where the road holds
// it: never over the gap, not on the steep part, facing along the line.
TEST(TrackPath, TheRestingPlaceNearACarIsOnGentleRoadFacingAlong) {
    TrackPath line;
    auto add = [&line](float z, float y, bool gap = false) {
        PathPoint p;
        p.position = Vec3(0.f, y, z);
        p.airborne = gap;
        line.points.push_back(p);
    };
    for (float z : {0.f, -10.f, -20.f}) add(z, 0.f);
    for (float z : {-30.f, -40.f}) add(z, 0.f, true);
    for (float z : {-50.f, -60.f}) add(z, 0.f);
    for (float y : {10.f, 20.f, 30.f}) add(-60.f - y * 0.5f, y);  // climbs twice as fast as it goes on
    struct Case {
        Vec3 car;
        float expectedZ;
    };
    const Case cases[] = {{{3.f, 0.f, -9.f}, -10.f},
                          {{0.f, -5.f, -33.f}, -20.f},
                          {{0.f, -5.f, -42.f}, -50.f},
                          {{0.f, 22.f, -71.f}, -50.f}};  // the ramp's foot already climbs
    for (const Case& c : cases) {
        Vec3 at, forward;
        ASSERT_TRUE(line.restingPlaceNear(c.car, at, forward));
        EXPECT_FLOAT_EQ(at.z, c.expectedZ) << c.car.z;
        EXPECT_NEAR(forward.z, -1.f, 1e-4f) << c.car.z;
        EXPECT_FLOAT_EQ(forward.y, 0.f);
    }
    Vec3 at, forward;
    EXPECT_FALSE(TrackPath{}.restingPlaceNear(Vec3(0.f), at, forward));
}

TEST(TrackBuilder, BuildsTheZonesTheGameLooksFor) {
    EngineHost e;
    e.addSystem(std::make_unique<PhysicsWorld>(e));
    GameObject& level = e.CreateObject("Level");
    std::map<std::string, int> decorated;
    std::string error;
    TrackPath path = buildTrack(
        level, levelFilePath("ground", 1), [&](GameObject&, const std::string& kind) { ++decorated[kind]; },
        error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(path.empty());

    ASSERT_NE(e.Find("SpawnPoint"), nullptr);
    EXPECT_EQ(e.FindGameObjectsWithTag("Finish").size(), 1u);
    EXPECT_EQ(e.FindGameObjectsWithTag("FinishCameraPos").size(), 1u);
    EXPECT_EQ(e.FindGameObjectsWithTag("checkpoint").size(), 3u);
    EXPECT_EQ(e.FindGameObjectsWithTag("Enabler").size(), 1u);
    EXPECT_GE(e.FindGameObjectsWithTag("gameover").size(), 1u);  // the water under the jump
    ASSERT_EQ(e.FindGameObjectsWithTag("NOS").size(), 1u);
    EXPECT_EQ(e.FindWithTag("NOS")->name(), "NosPickup");  // "NOS" is the nitro button's name
    EXPECT_NE(e.Find("TriggerEnter"), nullptr);
    EXPECT_NE(e.Find("TriggerExit"), nullptr);
    EXPECT_NE(level.get<TrackPathHolder>(), nullptr);
    for (const char* kind :
         {"road", "hurdle", "nos", "checkpoint", "finish", "gameover", "enabler", "speedStart", "speedEnd"})
        EXPECT_GT(decorated[kind], 0) << kind;

    // The spawn point sits on the road, facing along it; the path starts there and runs forward.
    Vec3 spawn = e.Find("SpawnPoint")->transform().position();
    EXPECT_NEAR(spawn.y, 0.6f, 0.01f);
    EXPECT_LT(glm::length(path.points.front().position - Vec3(0.f)), 0.01f);
    EXPECT_GT(path.distanceTo(path.points.size() - 1), 900.f);

    e.Frame(1.0 / 60.0);  // the level's colliders join the world
    PhysicsWorld& w = *PhysicsWorld::of(e);
    EXPECT_GT(w.staticColliderCount(), 15u);
    EXPECT_GT(w.triggerCount(), 8u);
}

TEST(TrackBuilder, SkyTracksHangOverAVoidThatEndsTheRun) {
    EngineHost e;
    GameObject& level = e.CreateObject("Level");
    std::string error;
    TrackPath path = buildTrack(level, levelFilePath("sky", 0), {}, error);
    ASSERT_EQ(error, "");
    GameObject* voidZone = e.Find("Void");
    ASSERT_NE(voidZone, nullptr);
    EXPECT_TRUE(voidZone->compareTag("gameover"));
    // Its top lies a few metres under the lowest road: clear of every jump, near enough to end a fall soon.
    float top = voidZone->transform().position().y + 5.f;
    float lowest = 1e9f;
    for (const PathPoint& p : path.points) lowest = std::min(lowest, p.position.y);
    EXPECT_GT(lowest - top, 5.f);
    EXPECT_LT(lowest - top, 15.f);
    EXPECT_EQ(e.Find("Ground"), nullptr);
}

}  // namespace
}  // namespace sl
