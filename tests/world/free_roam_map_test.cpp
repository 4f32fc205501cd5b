#include "world/free_roam_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "world/free_roam_map_file.h"

namespace sl {
namespace {

// The smallest valid map, with `extra` fields spliced in at the top level.
std::string mapText(const std::string& extra = "") {
    return R"({"name": "T", "spawn": {"position": [0, 1, 0]},
              "roads": [{"name": "A", "start": {"position": [0, 0, 0]}, "pieces": [{"length": 50}]}],
              "gifts": [{"position": [1, 0, 1]}, {"position": [2, 0, 2]}, {"position": [3, 0, 3]}])" +
           extra + "}";
}

TEST(FreeRoamMapFile, ABrokenFileNamesTheFileAndTheField) {
    struct Case {
        std::string text, error;
    } cases[] = {
        {"{", "m.json: file: is not valid JSON"},
        {R"({"roads": []})", "m.json: spawn: is missing"},
        {mapText(R"(, "ground": [10, 600])"), "m.json: ground: expected 50 to 5000 metres"},
        {mapText(R"(, "hills": [{"position": [0, 0, 0], "radius": 10, "height": 9}])"),
         "m.json: hills[0].height: expected more than 0 and at most 0.45 x the radius"},
        {mapText(R"(, "halfPipes": [{"position": [0, 0, 0], "radius": 1}])"),
         "m.json: halfPipes[0].radius: expected 3 to 40 metres"},
        {mapText(R"(, "route": "B")"), "m.json: route: there is no road named \"B\""},
        {mapText(R"(, "tress": 40)"),
         "m.json: tress: unknown field (expected one of name, ground, spawn, route, roads, ramps, hills, "
         "water, "
         "halfPipes, gifts, trees, rocks)"},
        {mapText(R"(, "hills": [{"position": [0, 0, 0], "radius": 10, "hieght": 2}])"),
         "m.json: hills[0].hieght: unknown field (expected one of position, radius, height)"},
        {mapText(R"(, "water": [{"position": [0, 0, 0]}])"), "m.json: water[0].rescue: is missing"},
        {R"({"spawn": {"position": [0, 1, 0]}, "gifts": [{"position": [1, 0, 1]}],
            "roads": [{"name": "A", "start": {"position": [0, 0, 0]}, "pieces": [{"length": 50}]}]})",
         "m.json: gifts: expected at least three gift places"},
        {R"({"spawn": {"position": [0, 1, 0]}, "gifts": [],
            "roads": [{"name": "A", "start": {"position": [0, 0, 0]}, "pieces": [{"length": 50, "profile": "loop"}]}]})",
         "m.json: roads[0].pieces[0].profile: expected \"smooth\", \"kicker\" or \"landing\""},
    };
    for (const Case& c : cases) {
        MapSpec spec;
        std::string error;
        EXPECT_FALSE(parseMap(c.text, "m.json", spec, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    MapSpec spec;
    std::string error;
    EXPECT_TRUE(parseMap(mapText(), "m.json", spec, error)) << error;
}

TEST(FreeRoamMapFile, AMissingFileSaysSo) {
    MapSpec spec;
    std::string error;
    EXPECT_FALSE(readMapFile("/nonexistent/freeroam.json", "maps/freeroam.json", spec, error));
    EXPECT_EQ(error, "maps/freeroam.json: file: cannot be read");
}

// The game's own map: it reads cleanly, offers what free roam promises, and every gift place
// stands on the ground inside the walls.
TEST(FreeRoamMapFile, TheGameMapHoldsRoadsRampsHillsWaterAndReachableGifts) {
    MapSpec spec;
    std::string error;
    ASSERT_TRUE(readMapFile(freeRoamMapPath(), "maps/freeroam.json", spec, error)) << error;
    EXPECT_GE(spec.roads.size(), 3u);
    EXPECT_GE(spec.ramps.size(), 3u);
    EXPECT_GE(spec.hills.size(), 2u);
    EXPECT_GE(spec.water.size(), 1u);
    EXPECT_GE(spec.halfPipes.size(), 1u);
    bool jump = false;
    for (const MapRoad& r : spec.roads)
        for (const MapRoadPiece& p : r.pieces) jump = jump || p.gap;
    EXPECT_TRUE(jump);
    ASSERT_EQ(spec.gifts.size(), 3u);
    for (const MapPose& g : spec.gifts) {
        EXPECT_LT(std::abs(g.position.x), spec.ground.x * 0.5f - 10.f);
        EXPECT_LT(std::abs(g.position.z), spec.ground.y * 0.5f - 10.f);
        EXPECT_NEAR(g.position.y, mapGroundHeight(spec, g.position.x, g.position.z), 1.f);
    }
}

}  // namespace
}  // namespace sl
