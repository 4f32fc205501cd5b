#include "world/road_layout.h"

#include <cmath>

namespace sl {

Mat4 LaidRoad::place() const {
    return glm::rotate(glm::translate(Mat4(1.f), start), glm::radians(heading), kUp);
}

RoadFrame LaidRoad::frameAt(float t) const {
    RoadFrame f;
    if (gap) {
        Vec3 dir = end - start;
        f.position = start + dir * t;
        f.forward = glm::normalize(Vec3(dir.x, 0, dir.z));
        f.right = glm::normalize(glm::cross(f.forward, kUp));
        f.up = kUp;
        f.heading = heading;
        return f;
    }
    f = roadFrameAt(shape, t);
    Mat4 m = place();
    f.position = Vec3(m * Vec4(f.position, 1.f));
    Mat4 turn = glm::rotate(Mat4(1.f), glm::radians(heading), kUp);
    f.forward = Vec3(turn * Vec4(f.forward, 0.f));
    f.right = Vec3(turn * Vec4(f.right, 0.f));
    f.up = Vec3(turn * Vec4(f.up, 0.f));
    f.heading += heading;
    return f;
}

std::vector<LaidRoad> layRoad(const std::vector<RoadPiece>& pieces, Vec3 start, float heading) {
    std::vector<LaidRoad> out;
    out.reserve(pieces.size());
    Vec3 at = start;
    for (const RoadPiece& p : pieces) {
        LaidRoad lr;
        lr.shape = p.shape;
        lr.gap = p.gap;
        lr.start = at;
        lr.heading = heading;
        if (p.gap) {
            Vec3 dir(-std::sin(glm::radians(heading)), 0.f, -std::cos(glm::radians(heading)));
            lr.end = at + dir * p.shape.length + Vec3(0.f, p.gapRise, 0.f);
            lr.endHeading = heading;
        } else {
            RoadFrame e = roadFrameAt(p.shape, 1.f);
            lr.end = Vec3(lr.place() * Vec4(e.position, 1.f));
            lr.endHeading = heading + e.heading;
        }
        at = lr.end;
        heading = lr.endHeading;
        out.push_back(lr);
    }
    return out;
}

size_t nearestRoad(const std::vector<LaidRoad>& roads, Vec3 p) {
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < roads.size(); ++i) {
        for (int s = 0; s <= 8; ++s) {
            Vec3 q = roads[i].frameAt(static_cast<float>(s) / 8.f).position;
            float d = glm::length(Vec2(q.x - p.x, q.z - p.z));
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
    }
    return best;
}

}  // namespace sl
