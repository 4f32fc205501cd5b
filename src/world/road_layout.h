#pragma once
// Road pieces laid end to end, as a level's track and each road of the free-roam map are: every
// piece starts where the one before it ends, heading the way that one left off. A piece is a
// RoadShape in its own frame, or a gap (no road: the car jumps it) that runs straight ahead for its
// shape's length and gains a rise of its own. Headings are degrees about the up axis: 0 faces -Z,
// positive turns left.
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_builders.h"

namespace sl {

// A piece to lay.
struct RoadPiece {
    RoadShape shape;
    bool gap = false;
    float gapRise = 0.f;  // metres a gap gains from its start to its end
};

// A piece as laid in the world.
struct LaidRoad {
    RoadShape shape;
    bool gap = false;
    Vec3 start{0.f};
    float heading = 0.f;
    Vec3 end{0.f};
    float endHeading = 0.f;

    // The piece's own frame in the world: its start, turned to its heading.
    Mat4 place() const;
    // The road's frame `t` (0..1) of the way along the piece, in world space; over a gap, the
    // straight line from its start to its end, level across.
    RoadFrame frameAt(float t) const;
};

// Lays `pieces` in order from `start`, heading `heading`.
std::vector<LaidRoad> layRoad(const std::vector<RoadPiece>& pieces, Vec3 start, float heading);

// The index of the laid piece whose centre line passes nearest to `p`, measured across the ground
// (a car that fell below a road is still placed at it); 0 for no pieces.
size_t nearestRoad(const std::vector<LaidRoad>& roads, Vec3 p);

}  // namespace sl
