#include "world/road_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace sl {
namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_LT(glm::length(a - b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

RoadShape shape(float length, float turn = 0.f) {
    RoadShape s;
    s.length = length;
    s.turnDegrees = turn;
    return s;
}

// Each piece starts where the one before ends, turned as it left off: a straight from a raised
// start, a quarter turn left, a gap that runs on straight and climbs, and a straight after it.
TEST(RoadLayout, PiecesFollowOnFromWhereTheLastEnded) {
    std::vector<RoadPiece> pieces = {
        {shape(30.f)}, {shape(20.f, 90.f)}, {shape(10.f), true, 2.f}, {shape(5.f)}};
    std::vector<LaidRoad> laid = layRoad(pieces, Vec3(0.f, 3.f, 0.f), 0.f);
    ASSERT_EQ(laid.size(), 4u);
    expectNear(laid[0].end, Vec3(0.f, 3.f, -30.f), "the straight runs down -Z");
    for (size_t i = 1; i < laid.size(); ++i) {
        expectNear(laid[i].start, laid[i - 1].end, "starts at the last end");
        EXPECT_FLOAT_EQ(laid[i].heading, laid[i - 1].endHeading);
    }
    float radius = 20.f / glm::radians(90.f);
    expectNear(laid[1].end, Vec3(-radius, 3.f, -30.f - radius), "the quarter turn ends facing -X");
    EXPECT_NEAR(laid[1].endHeading, 90.f, 1e-4f);
    EXPECT_TRUE(laid[2].gap);
    expectNear(laid[2].end, laid[2].start + Vec3(-10.f, 2.f, 0.f), "the gap runs straight on and climbs");
    EXPECT_NEAR(laid[2].endHeading, 90.f, 1e-4f);
    expectNear(laid[3].end, laid[3].start + Vec3(-5.f, 0.f, 0.f), "the straight after it goes on");
}

TEST(RoadLayout, FramesFollowTheRoadAndCrossAGapInAStraightLine) {
    std::vector<RoadPiece> pieces = {{shape(20.f, 90.f)}, {shape(10.f), true, 4.f}};
    std::vector<LaidRoad> laid = layRoad(pieces, Vec3(5.f, 0.f, 0.f), 90.f);
    expectNear(laid[0].frameAt(0.f).position, Vec3(5.f, 0.f, 0.f), "the curve's start");
    expectNear(laid[0].frameAt(1.f).position, laid[0].end, "the curve's end");
    expectNear(laid[0].frameAt(1.f).forward, Vec3(0.f, 0.f, 1.f), "from facing -X a left turn faces +Z");
    RoadFrame mid = laid[1].frameAt(0.5f);
    expectNear(mid.position, (laid[1].start + laid[1].end) * 0.5f, "half way over the gap");
    expectNear(mid.up, kUp, "level across");
}

}  // namespace
}  // namespace sl
