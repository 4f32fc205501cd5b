#pragma once
// Procedural low-poly meshes: boxes, wedges, cylinders, road pieces swept along a centre line, and
// a few props. Faces are flat-shaded (each face has its own vertices) except the road's driving
// surface, which is smooth along its length. UVs are in metres so generated textures tile evenly.
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace sl {

// Builds one mesh from parts placed by a matrix; each submesh takes one material of its renderer.
class MeshBuilder {
public:
    MeshBuilder();
    // Starts a new submesh; the following parts go into it. Returns its index.
    int beginSubmesh();
    int submeshIndex() const { return static_cast<int>(submeshes_.size()) - 1; }

    // An axis-aligned box of `size` centred on `center`, then placed by `place`.
    void addBox(Vec3 size, Vec3 center = Vec3(0.f), const Mat4& place = Mat4(1.f));
    // A wedge: `size.x` wide, `size.z` deep; its slope rises from height 0 at +Z to `size.y` at -Z
    // (a ramp driven along the object's forward). The base is centred on `baseCenter`.
    void addWedge(Vec3 size, Vec3 baseCenter = Vec3(0.f), const Mat4& place = Mat4(1.f));
    // A cylinder along the local Y axis with `sides` faces, centred on the origin before `place`.
    void addCylinder(float radius, float height, int sides, const Mat4& place = Mat4(1.f));
    // A cone along Y, base at y = 0, tip at y = height.
    void addCone(float radius, float height, int sides, const Mat4& place = Mat4(1.f));
    // A low-poly ball (an icosahedron subdivided `detail` times, 0 or 1).
    void addBall(float radius, int detail, const Mat4& place = Mat4(1.f));
    // A closed solid from a convex polygon outline in the local YZ plane, extruded along X by
    // `width` (car body side profiles). Points run counter-clockwise seen from +X.
    void addProfile(const std::vector<Vec2>& yzOutline, float width, const Mat4& place = Mat4(1.f));
    // One flat quad (a, b, c, d counter-clockwise seen from the front) and one flat triangle.
    void addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Mat4& place = Mat4(1.f));
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, const Mat4& place = Mat4(1.f));
    // Copies another mesh's triangles into the current submesh.
    void addMesh(const Mesh& mesh, const Mat4& place = Mat4(1.f));

    // Raw access for smooth surfaces: adds a vertex, returns its index; then add triangles by index.
    uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv);
    void triangle(uint32_t a, uint32_t b, uint32_t c);

    bool empty() const { return mesh_.indices.empty(); }
    // The finished mesh; the builder hands its parts over and is left empty. Empty submeshes are
    // dropped unless `keepEmpty` (so that submesh numbers stay fixed, as a car body's material slots do).
    MeshPtr build(bool keepEmpty = false);

private:
    Mesh mesh_;
    std::vector<Submesh> submeshes_;
};

// --- single primitives ---
MeshPtr boxMesh(Vec3 size, Vec3 center = Vec3(0.f));
MeshPtr wedgeMesh(Vec3 size);
MeshPtr cylinderMesh(float radius, float height, int sides = 16);
MeshPtr ballMesh(float radius, int detail = 1);
// A flat grid at y = 0 of `size` metres (x, z) in square tiles of about `tile` metres: large ground
// collides precisely as a mesh where one huge box would not.
MeshPtr groundMesh(Vec2 size, float tile = 40.f);

// --- road pieces ---
// How the height of a road piece follows its length.
enum class RiseProfile {
    Smooth,   // flat at both ends (hills, downhills, level changes)
    Linear,   // a constant slope
    Kicker,   // flat at the start, steepest at the end: a launch ramp
    Landing,  // steepest at the start, flat at the end: a landing ramp
};

// One road piece in its own frame: it starts at the origin heading -Z (forward), Y up.
struct RoadShape {
    float length = 20.f;      // horizontal length of the centre line, metres
    float turnDegrees = 0.f;  // heading change over the piece; positive turns left
    float rise = 0.f;         // height gained (negative: lost) over the piece
    RiseProfile profile = RiseProfile::Smooth;
    float bankDegrees = 0.f;  // roll at mid-piece, eased in and out; positive raises the right edge
    float width = 10.f;
    float thickness = 0.8f;
    float curbHeight = 0.f;  // kerbs along both edges, 0 for none
    float curbWidth = 0.8f;
    int segments = 0;  // 0: chosen from the length and the turn
};

// The centre line's frame at a point of the piece.
struct RoadFrame {
    Vec3 position{0.f};
    Vec3 forward{kForward};
    Vec3 right{kRight};
    Vec3 up{kUp};
    float heading = 0.f;  // yaw in degrees
    Quat rotation() const;
};

// The frame at t in 0..1 along the piece.
RoadFrame roadFrameAt(const RoadShape& shape, float t);
int roadSegmentCount(const RoadShape& shape);
// The swept road: submesh 0 the driving surface (its UVs: metres across from the left edge, metres
// along), 1 the sides and underside, and with curbs 2 and 3 the kerbs' blocks of the two colours.
MeshPtr roadMesh(const RoadShape& shape);

// --- props ---
// A low-poly tree: submesh 0 trunk, 1 crown.
MeshPtr treeMesh(float height, int seed);
// A lumpy rock of about `size` metres.
MeshPtr rockMesh(float size, int seed);
// An arch over a road of `width`: two posts and a beam. Submesh 0 posts, 1 beam.
MeshPtr archMesh(float width, float height, float beam = 1.2f);
// A smooth mound (a hill, a dune, a drift): a cosine profile from `height` at the centre down to 0
// at `radius`, smooth-shaded, in `sectors` round and `rings` out.
MeshPtr moundMesh(float radius, float height, int sectors = 28, int rings = 10);
// A pine under snow: submesh 0 its trunk and needles, 1 the snow on its tiers.
MeshPtr snowyPineMesh(float height, int seed);
// A saguaro cactus of about `height` with one or two arms, all in one submesh.
MeshPtr cactusMesh(float height, int seed);
// A hot-air balloon of about `height`: submesh 0 its envelope, 1 the basket and its ropes.
MeshPtr balloonMesh(float height);

}  // namespace sl
