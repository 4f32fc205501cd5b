#include "platform/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace sl {
namespace {

// Every face of a convex solid must face away from its centre (front faces are counter-clockwise).
void expectOutwardFaces(const Mesh& mesh, const std::string& what) {
    Vec3 centre(0.f);
    // The mean of all vertices lies inside a convex solid, which makes it a valid point to face
    // away from. A hollow or bent shape would not give that guarantee.
    for (Vec3 p : mesh.positions) centre += p / static_cast<float>(mesh.positions.size());
    ASSERT_GT(mesh.triangleCount(), 0u) << what;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
             c = mesh.positions[mesh.indices[i + 2]];
        // Not normalised, as only the sign of the dot products matters. A triangle without area
        // gives zero and fails as well.
        Vec3 n = glm::cross(b - a, c - a);
        Vec3 out = (a + b + c) / 3.f - centre;
        ASSERT_GT(glm::dot(n, out), 0.f) << what << " triangle " << i / 3;
        ASSERT_GT(glm::dot(mesh.normals[mesh.indices[i]], n), 0.f) << what << " stored normal " << i / 3;
    }
}

TEST(MeshBuilders, ConvexPrimitivesFaceOutward) {
    struct Case {
        std::string name;
        std::function<MeshPtr()> make;
    };
    std::vector<Case> cases = {
        {"box",
         [] {
             return boxMesh({2, 1, 4}, {1, 0, 0});
         }},
        {"wedge",
         [] {
             return wedgeMesh({4, 1.5f, 8});
         }},
        {"cylinder", [] { return cylinderMesh(0.4f, 0.3f, 12); }},
        {"ball", [] { return ballMesh(1.f, 1); }},
        {"profile",
         [] {
             MeshBuilder b;
             b.addProfile({{0, 2}, {0, -2}, {1, -1.5f}, {1.4f, 0}, {1, 1.5f}}, 1.8f);
             return b.build();
         }},
    };
    for (auto& c : cases) expectOutwardFaces(*c.make(), c.name);
}

TEST(MeshBuilders, BoxBoundsFollowSizeAndCentre) {
    // The centre plus and minus half the size: x is 1 ± 1, y is 0.5 ± 0.5 and z is 0 ± 2.
    MeshPtr m = boxMesh({2, 1, 4}, {1, 0.5f, 0});
    EXPECT_EQ(m->boundsMin, Vec3(0, 0, -2));
    EXPECT_EQ(m->boundsMax, Vec3(2, 1, 2));
}

TEST(MeshBuilders, RoadFrameFollowsTurnRiseAndBank) {
    RoadShape quarter;
    quarter.length = 10.f * 3.14159265f / 2.f;  // a quarter circle of radius 10
    quarter.turnDegrees = 90.f;
    RoadFrame end = roadFrameAt(quarter, 1.f);
    // The road starts at the origin towards -Z, and a positive turn bends it left, so a quarter
    // circle of radius 10 ends at (-10, -10).
    EXPECT_NEAR(end.position.x, -10.f, 1e-3f);
    EXPECT_NEAR(end.position.z, -10.f, 1e-3f);
    EXPECT_NEAR(end.forward.x, -1.f, 1e-4f);
    EXPECT_NEAR(end.heading, 90.f, 1e-3f);

    RoadShape kicker;
    kicker.length = 12.f;
    kicker.rise = 3.f;
    kicker.profile = RiseProfile::Kicker;
    EXPECT_NEAR(roadFrameAt(kicker, 0.f).forward.y, 0.f, 1e-5f);  // flat where the car drives on
    // An even ramp of 3 m over 12 m would give about 0.24 all along.
    EXPECT_GT(roadFrameAt(kicker, 1.f).forward.y, 0.4f);          // steep where it takes off
    EXPECT_NEAR(roadFrameAt(kicker, 1.f).position.y, 3.f, 1e-4f);

    RoadShape banked = quarter;
    banked.bankDegrees = 20.f;
    RoadFrame mid = roadFrameAt(banked, 0.5f);
    // The right vector has length 1, so its height is the sine of the bank. The full 20 degrees
    // are expected halfway, and none at the start.
    EXPECT_NEAR(glm::degrees(std::asin(mid.right.y)), 20.f, 0.5f);
    EXPECT_NEAR(roadFrameAt(banked, 0.f).right.y, 0.f, 1e-5f);
    EXPECT_NEAR(glm::dot(mid.up, mid.forward), 0.f, 1e-5f);
}

TEST(MeshBuilders, RoadMeshHasSurfaceSidesAndCurbs) {
    RoadShape s;
    s.length = 30.f;
    s.turnDegrees = -45.f;
    s.curbHeight = 0.3f;
    MeshPtr road = roadMesh(s);
    ASSERT_EQ(road->submeshCount(), 4u);
    const Submesh& top = road->submeshes[0];
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i)
        EXPECT_GT(road->normals[road->indices[i]].y, 0.99f);
    // The kerbs come in blocks of the two colours, as many of each (the 30 m take 30 blocks), and
    // keep below their height.
    EXPECT_EQ(road->submeshes[2].indexCount, road->submeshes[3].indexCount);
    EXPECT_GE(road->submeshes[2].indexCount, 15u * 2u * 3u * 6u);
    for (uint32_t i = road->submeshes[2].firstIndex; i < road->indices.size(); ++i)
        EXPECT_LE(road->positions[road->indices[i]].y, s.curbHeight + 1e-4f);
    s.curbHeight = 0.f;
    EXPECT_EQ(roadMesh(s)->submeshCount(), 2u);
}

}  // namespace
}  // namespace sl
