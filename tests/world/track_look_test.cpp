// How a built track looks: water that moves, the ground of its theme, and the edges and columns of
// a road in the sky.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_components.h"
#include "world/track_builder.h"

namespace sl {
namespace {

TEST(TrackLook, WaterUnderAGapIsAFineGridDrawnAsWater) {
    EngineHost e;
    GameObject& level = e.CreateObject("Level");
    std::string error;
    buildTrack(level, levelFilePath("ground", 0), {}, error);
    ASSERT_EQ(error, "");
    GameObject* water = nullptr;
    for (auto& o : e.objects())
        if (o->name() == "Water" && o->get<MeshRenderer>()) water = o.get();
    ASSERT_TRUE(water);
    const MeshRenderer& r = *water->get<MeshRenderer>();
    EXPECT_TRUE(r.materials.at(0).water);
    EXPECT_FALSE(r.castShadows);
    EXPECT_GT(r.mesh->positions.size(), 100u);  // vertices for the swells to move
}

// A flat piece on the grass throws no shadow worth a lookup; a raised one, and every road in the sky,
// does.
TEST(TrackLook, OnlyPiecesAboveTheGroundCastShadows) {
    for (const char* mode : {"ground", "sky"}) {
        EngineHost e;
        GameObject& level = e.CreateObject("Level");
        std::string error;
        buildTrack(level, levelFilePath(mode, 0), {}, error);
        ASSERT_EQ(error, "");
        const float groundY = e.Find("Ground") ? e.Find("Ground")->transform().position().y : -1e9f;
        int casting = 0, flat = 0;
        for (auto& o : e.objects()) {
            if (o->name().rfind("Piece", 0) != 0) continue;
            const MeshRenderer& r = *o->get<MeshRenderer>();
            const bool raised = o->transform().position().y + r.mesh->boundsMax.y > groundY + 0.1f;
            if (raised) {
                EXPECT_TRUE(r.castShadows) << mode << " " << o->name();
            }
            (r.castShadows ? casting : flat)++;
        }
        EXPECT_GT(casting, 0) << mode;
        EXPECT_EQ(flat > 0, std::string(mode) == "ground");
    }
}

TEST(TrackLook, TheGroundIsOfTheTheme) {
    struct Case {
        int level;  // of the first mode
        Surface surface;
        const char* texture;
    };
    for (Case c :
         {Case{0, Surface::Grass, "grass"}, Case{1, Surface::Sand, "sand"}, Case{3, Surface::Snow, "snow"}}) {
        EngineHost e;
        GameObject& level = e.CreateObject("Level");
        std::string error;
        buildTrack(level, levelFilePath("ground", c.level), {}, error);
        ASSERT_EQ(error, "");
        GameObject* ground = e.Find("Ground");
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->get<MeshCollider>()->surface, c.surface) << c.level;
        EXPECT_EQ(ground->get<MeshRenderer>()->materials.at(0).texture, c.texture) << c.level;
    }
}

// Each theme's level stands in scenery of its own, as its file sets it: cacti on dunes in the
// desert, snowy pines and poles in the snow, lit posts along the road at night, balloons by a road
// in the sky.
TEST(TrackLook, ThemesHaveSceneryOfTheirOwn) {
    struct Case {
        const char* mode;
        int level;
        std::vector<std::string> present, absent;
    };
    const std::vector<Case> cases = {
        {"ground",
         0,
         {"Tree", "Rock"},
         {"Cactus", "Pine", "Mound", "RoadsidePosts", "RoadsidePoles", "Balloon"}},
        {"ground", 1, {"Cactus", "Rock", "Mound"}, {"Tree", "Pine", "RoadsidePosts", "RoadsidePoles"}},
        {"ground", 3, {"Pine", "Mound", "RoadsidePoles"}, {"Tree", "Cactus", "RoadsidePosts"}},
        {"ground", 9, {"Tree", "RoadsidePosts"}, {"Cactus", "Pine", "Mound", "RoadsidePoles"}},
        {"sky", 0, {"Cloud", "Balloon"}, {"Tree", "Rock", "Mound", "RoadsidePosts"}},
    };
    for (const Case& c : cases) {
        EngineHost e;
        GameObject& level = e.CreateObject("Level");
        std::string error;
        buildTrack(level, levelFilePath(c.mode, c.level), {}, error);
        ASSERT_EQ(error, "");
        std::map<std::string, int> seen;
        for (auto& o : e.objects()) seen[o->name()]++;
        for (const std::string& name : c.present)
            EXPECT_GT(seen[name], 0) << c.mode << " " << c.level << " " << name;
        for (const std::string& name : c.absent)
            EXPECT_EQ(seen[name], 0) << c.mode << " " << c.level << " " << name;
    }
}

// Mounds keep clear of the road, and a prop scattered over one stands on it, not in it.
TEST(TrackLook, PropsStandOnTheMounds) {
    EngineHost e;
    GameObject& level = e.CreateObject("Level");
    std::string error;
    TrackPath path = buildTrack(level, levelFilePath("ground", 1), {}, error);
    ASSERT_EQ(error, "");
    const float groundY = e.Find("Ground")->transform().position().y;
    std::vector<GameObject*> mounds;
    for (auto& o : e.objects())
        if (o->name() == "Mound") mounds.push_back(o.get());
    ASSERT_FALSE(mounds.empty());
    int onMounds = 0;
    for (GameObject* m : mounds) {
        const Vec3 at = m->transform().position();
        const float radius = m->get<MeshRenderer>()->mesh->boundsMax.x;
        for (const PathPoint& p : path.points)
            EXPECT_GT(glm::length(Vec2(p.position.x - at.x, p.position.z - at.z)), radius + 5.f);
        for (auto& o : e.objects()) {
            if (o->name() != "Cactus" && o->name() != "Rock") continue;
            const Vec3 foot = o->transform().position();
            if (glm::length(Vec2(foot.x - at.x, foot.z - at.z)) > radius * 0.75f) continue;
            EXPECT_GT(foot.y, groundY + 0.1f) << "a prop sunk into a mound";
            ++onMounds;
        }
    }
    EXPECT_GT(onMounds, 0);
}

TEST(TrackLook, RoadsInTheSkyHaveEdgeLinesAndColumnsToSeeOnly) {
    EngineHost e;
    GameObject& level = e.CreateObject("Level");
    std::string error;
    buildTrack(level, levelFilePath("sky", 0), {}, error);
    ASSERT_EQ(error, "");
    int edges = 0, pillars = 0;
    for (auto& o : e.objects()) {
        if (o->name() == "RoadEdges") {
            ++edges;
            EXPECT_EQ(o->get<MeshCollider>(), nullptr);
        }
        if (o->name() == "Pillar") {
            ++pillars;
            EXPECT_EQ(o->get<MeshCollider>(), nullptr);
            EXPECT_EQ(o->get<BoxCollider>(), nullptr);
        }
    }
    const auto* track = level.get<TrackPathHolder>();
    EXPECT_GT(edges, 5);
    EXPECT_GE(pillars, edges);  // one or two under every piece
    EXPECT_EQ(track->theme, "sky");
}

}  // namespace
}  // namespace sl
