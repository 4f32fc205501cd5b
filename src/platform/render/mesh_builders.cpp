#include "platform/render/mesh_builders.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl {
namespace {

constexpr float kPi = 3.14159265358979f;

Vec3 placePoint(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.f));
}

// The inverse transpose keeps a normal at right angles to its surface under uneven scale, where
// the plain matrix would tilt it. Taking the 3x3 part leaves translation out. Scale also changes
// the length, so the result is normalized, and one too short to normalize becomes kUp.
Vec3 placeNormal(const Mat4& m, Vec3 n) {
    Vec3 out = glm::mat3(glm::transpose(glm::inverse(m))) * n;
    float len = glm::length(out);
    return len > 1e-6f ? out / len : kUp;
}

// A face's UV: the coordinates of the point in the face's own plane, in metres.
Vec2 planarUv(Vec3 p, Vec3 n) {
    Vec3 a = glm::abs(n);
    // Drops the axis the normal leans on most; ties go to Y, then X. A wall with normal (1, 0, 0)
    // gives its point (5, 2, 3) the UV (3, 2). Callers pass placed points, so neighbouring parts
    // share one texture grid.
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

float smoothStep01(float t) {
    return t * t * (3.f - 2.f * t);
}

// 0 at the ends of a piece, 1 over its middle half: how much of the bank applies at t.
float bankWeight(float t) {
    // At t = 0.125 edge is 0.5 and so is the weight; from 0.25 to 0.75 the clamp holds it at 1.
    float edge = std::min(t, 1.f - t) / 0.25f;
    return smoothStep01(std::clamp(edge, 0.f, 1.f));
}

float riseAt(const RoadShape& s, float t) {
    switch (s.profile) {
        case RiseProfile::Smooth:
            return s.rise * smoothStep01(t);
        case RiseProfile::Linear:
            return s.rise * t;
        case RiseProfile::Kicker:
            return s.rise * t * t;
        case RiseProfile::Landing:
            return s.rise * (2.f * t - t * t);
    }
    return 0.f;
}

// Height gained per horizontal metre at t.
float slopeAt(const RoadShape& s, float t) {
    float len = std::max(s.length, 0.01f);
    switch (s.profile) {
        case RiseProfile::Smooth:
            return s.rise * 6.f * t * (1.f - t) / len;
        case RiseProfile::Linear:
            return s.rise / len;
        case RiseProfile::Kicker:
            return s.rise * 2.f * t / len;
        case RiseProfile::Landing:
            return s.rise * (2.f - 2.f * t) / len;
    }
    return 0.f;
}

}  // namespace

// --- MeshBuilder ---

MeshBuilder::MeshBuilder() {
    beginSubmesh();
}

// A submesh is a range of the shared index list. It starts where the list ends now and grows with
// each triangle(), so ranges lie back to back in the order they were begun, and an earlier one
// can't be reopened.
int MeshBuilder::beginSubmesh() {
    uint32_t first = static_cast<uint32_t>(mesh_.indices.size());
    submeshes_.push_back({first, 0});
    return submeshIndex();
}

uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    return static_cast<uint32_t>(mesh_.positions.size() - 1);
}

// The corners must be indices that vertex() returned; they are not checked here.
void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    submeshes_.back().indexCount += 3;
}

void MeshBuilder::addTriangle(Vec3 a, Vec3 b, Vec3 c, const Mat4& place) {
    a = placePoint(place, a);
    b = placePoint(place, b);
    c = placePoint(place, c);
    // The normal comes from the placed corners, so it follows the winding: counter-clockwise seen
    // from the front. Its length is twice the area, and slivers near zero are dropped because they
    // have no usable direction.
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    // Three new vertices per face, even where faces touch, keep the shading flat.
    triangle(vertex(a, n, planarUv(a, n)), vertex(b, n, planarUv(b, n)), vertex(c, n, planarUv(c, n)));
}

void MeshBuilder::addQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Mat4& place) {
    a = placePoint(place, a);
    b = placePoint(place, b);
    c = placePoint(place, c);
    d = placePoint(place, d);
    // Crossing the diagonals gives a normal even when two neighbouring corners coincide, and an
    // averaged one when the four corners are not quite in a plane, as on twisted road sides.
    Vec3 n = glm::cross(c - a, d - b);
    float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    uint32_t ia = vertex(a, n, planarUv(a, n)), ib = vertex(b, n, planarUv(b, n));
    uint32_t ic = vertex(c, n, planarUv(c, n)), id = vertex(d, n, planarUv(d, n));
    // The split runs along a-c, and both halves keep the winding of the quad.
    triangle(ia, ib, ic);
    triangle(ia, ic, id);
}

void MeshBuilder::addBox(Vec3 size, Vec3 center, const Mat4& place) {
    Vec3 h = size * 0.5f;
    // Corners are named by signs: p(-1, 1, 1) is left, top, back. Each face lists its corners
    // counter-clockwise seen from outside, so the normals point outwards.
    auto p = [&](float x, float y, float z) { return center + Vec3(x * h.x, y * h.y, z * h.z); };
    addQuad(p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), p(-1, 1, -1), place);      // top
    addQuad(p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), place);  // bottom
    addQuad(p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), place);      // back (+Z)
    addQuad(p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), place);  // front (-Z)
    addQuad(p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), place);      // right
    addQuad(p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), place);  // left
}

void MeshBuilder::addWedge(Vec3 size, Vec3 baseCenter, const Mat4& place) {
    float hx = size.x * 0.5f, hz = size.z * 0.5f, y = size.y;
    Vec3 c = baseCenter;
    Vec3 bl = c + Vec3(-hx, 0, hz), br = c + Vec3(hx, 0, hz);    // low edge, back
    Vec3 fl = c + Vec3(-hx, 0, -hz), fr = c + Vec3(hx, 0, -hz);  // front, on the ground
    Vec3 tl = c + Vec3(-hx, y, -hz), tr = c + Vec3(hx, y, -hz);  // front, at the top
    addQuad(bl, br, tr, tl, place);                              // slope
    addQuad(fl, fr, br, bl, place);                              // bottom
    addQuad(fr, fl, tl, tr, place);                              // front face
    addTriangle(br, fr, tr, place);                              // right side
    addTriangle(fl, bl, tl, place);                              // left side
}

void MeshBuilder::addCylinder(float radius, float height, int sides, const Mat4& place) {
    // Fewer than three sides would enclose no volume.
    sides = std::max(sides, 3);
    float h = height * 0.5f;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.f * kPi * i / sides, a1 = 2.f * kPi * (i + 1) / sides;
        // The minus on Z makes growing angles run counter-clockwise seen from above. With four
        // sides, the first goes from (radius, 0, 0) to (0, 0, -radius). The side and both caps
        // rely on this direction to face outwards.
        Vec3 p0(radius * std::cos(a0), 0, -radius * std::sin(a0));
        Vec3 p1(radius * std::cos(a1), 0, -radius * std::sin(a1));
        addQuad(p0 + Vec3(0, -h, 0), p1 + Vec3(0, -h, 0), p1 + Vec3(0, h, 0), p0 + Vec3(0, h, 0), place);
        addTriangle(Vec3(0, h, 0), p0 + Vec3(0, h, 0), p1 + Vec3(0, h, 0), place);
        addTriangle(Vec3(0, -h, 0), p1 + Vec3(0, -h, 0), p0 + Vec3(0, -h, 0), place);
    }
}

void MeshBuilder::addCone(float radius, float height, int sides, const Mat4& place) {
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.f * kPi * i / sides, a1 = 2.f * kPi * (i + 1) / sides;
        Vec3 p0(radius * std::cos(a0), 0, -radius * std::sin(a0));
        Vec3 p1(radius * std::cos(a1), 0, -radius * std::sin(a1));
        addTriangle(p0, p1, Vec3(0, height, 0), place);
        // The base takes p1 before p0, the reverse of the side, so that it faces down.
        addTriangle(Vec3(0), p1, p0, place);
    }
}

void MeshBuilder::addBall(float radius, int detail, const Mat4& place) {
    const float t = (1.f + std::sqrt(5.f)) / 2.f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    for (int d = 0; d < std::min(detail, 2); ++d) {
        std::vector<std::array<int, 3>> next;
        auto mid = [&](int a, int b) {
            v.push_back(glm::normalize(v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)]));
            return static_cast<int>(v.size() - 1);
        };
        for (auto& tri : f) {
            int ab = mid(tri[0], tri[1]), bc = mid(tri[1], tri[2]), ca = mid(tri[2], tri[0]);
            next.push_back({tri[0], ab, ca});
            next.push_back({tri[1], bc, ab});
            next.push_back({tri[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        f = std::move(next);
    }
    for (auto& tri : f)
        addTriangle(v[static_cast<size_t>(tri[0])] * radius, v[static_cast<size_t>(tri[1])] * radius,
                    v[static_cast<size_t>(tri[2])] * radius, place);
}

void MeshBuilder::addProfile(const std::vector<Vec2>& yz, float width, const Mat4& place) {
    if (yz.size() < 3) return;
    float h = width * 0.5f;
    // The x of an outline point is the height and its y is the depth along Z.
    auto at = [&](size_t i, float x) { return Vec3(x, yz[i].x, yz[i].y); };
    // Both caps are fans from point 0, which is why the outline must be convex. The -X cap swaps
    // two corners to face the other way.
    for (size_t i = 1; i + 1 < yz.size(); ++i) {
        addTriangle(at(0, h), at(i, h), at(i + 1, h), place);
        addTriangle(at(0, -h), at(i + 1, -h), at(i, -h), place);
    }
    for (size_t i = 0; i < yz.size(); ++i) {
        // Wraps around so that the last point joins the first and closes the outline. Five points
        // give 6 cap triangles and 10 side triangles.
        size_t j = (i + 1) % yz.size();
        addQuad(at(i, -h), at(j, -h), at(j, h), at(i, h), place);
    }
}

void MeshBuilder::addMesh(const Mesh& mesh, const Mat4& place) {
    // Taken before any vertex is added: the source's indices count from its own first vertex and
    // must be shifted past those already here.
    uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Missing normals become kUp and missing UVs zero. Existing UVs are copied as they are,
        // not measured again after placing, and the source's own submesh split is not carried
        // over.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : kUp;
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.f);
        vertex(placePoint(place, mesh.positions[i]), placeNormal(place, n), uv);
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        triangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]);
}

MeshPtr MeshBuilder::build(bool keepEmpty) {
    // Moving avoids copying the vertex data; mesh_ is then reset because a moved-from object has
    // no promised contents.
    auto out = std::make_shared<Mesh>(std::move(mesh_));
    mesh_ = Mesh{};
    out->submeshes.clear();
    for (const Submesh& s : submeshes_)
        if (s.indexCount > 0 || keepEmpty) out->submeshes.push_back(s);
    // An empty list already stands for one submesh over all indices, so a single survivor needs no
    // entry. With keepEmpty the list stays, and an unused submesh 1 of three still holds its
    // number.
    if (out->submeshes.size() <= 1 && !keepEmpty) out->submeshes.clear();
    // Has to happen here, since the caller receives the mesh as const.
    out->computeBounds();
    return out;
}

// --- primitives ---

MeshPtr boxMesh(Vec3 size, Vec3 center) {
    MeshBuilder b;
    b.addBox(size, center);
    return b.build();
}

MeshPtr wedgeMesh(Vec3 size) {
    MeshBuilder b;
    b.addWedge(size);
    return b.build();
}

MeshPtr cylinderMesh(float radius, float height, int sides) {
    MeshBuilder b;
    b.addCylinder(radius, height, sides);
    return b.build();
}

MeshPtr ballMesh(float radius, int detail) {
    MeshBuilder b;
    b.addBall(radius, detail);
    return b.build();
}

MeshPtr groundMesh(Vec2 size, float tile) {
    // Rounds up, so tiles are never larger than asked: 100 metres at a tile of 40 gives 3 tiles of
    // about 33.3. Tile must be above zero.
    int nx = std::max(1, static_cast<int>(std::ceil(size.x / tile)));
    int nz = std::max(1, static_cast<int>(std::ceil(size.y / tile)));
    MeshBuilder b;
    std::vector<uint32_t> ids;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            Vec3 p(-size.x * 0.5f + size.x * x / nx, 0.f, -size.y * 0.5f + size.y * z / nz);
            ids.push_back(b.vertex(p, kUp, {p.x, p.z}));
        }
    // Vertices were added row by row along X, with nx + 1 in each row. Neighbouring tiles share
    // them, which is fine as the whole grid has one normal.
    auto at = [&](int x, int z) { return ids[static_cast<size_t>(z * (nx + 1) + x)]; };
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            b.triangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
            b.triangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
        }
    return b.build();
}

// --- roads ---

Quat RoadFrame::rotation() const {
    return glm::quat_cast(glm::mat3(right, up, -forward));
}

int roadSegmentCount(const RoadShape& s) {
    // An explicit count is used as given, without the limit of 64 below.
    if (s.segments > 0) return s.segments;
    // The most demanding need wins; they are not added up. A 90-degree turn asks for 15 segments,
    // a curved rise over 20 metres for 8 and a bank for 12, giving 15. A constant slope is
    // straight, so it asks for just one.
    int byTurn = static_cast<int>(std::ceil(std::abs(s.turnDegrees) / 6.f));
    int byRise = s.rise != 0.f && s.profile != RiseProfile::Linear ? static_cast<int>(s.length / 2.5f) : 1;
    int byBank = s.bankDegrees != 0.f ? 12 : 1;
    return std::clamp(std::max({byTurn, byRise, byBank, 1}), 1, 64);
}

RoadFrame roadFrameAt(const RoadShape& s, float t) {
    t = std::clamp(t, 0.f, 1.f);
    float turn = glm::radians(s.turnDegrees);
    float heading = turn * t;
    RoadFrame f;
    Vec3 flat;
    // A straight piece would mean an infinite radius, so it is handled apart from the arc.
    if (std::abs(turn) < 1e-5f) {
        flat = Vec3(0, 0, -s.length * t);
    } else {
        // The radius keeps the sign of the turn, which puts the arc on the correct side. A left
        // turn of 90 degrees over 20 metres has r = 12.73 and ends at x = -12.73, z = -12.73.
        float r = s.length / turn;
        flat = Vec3(r * (std::cos(heading) - 1.f), 0, -r * std::sin(heading));
    }
    f.position = flat + Vec3(0, riseAt(s, t), 0);
    Vec3 ahead(-std::sin(heading), 0, -std::cos(heading));
    // ahead is a level unit vector, so adding the height gained per horizontal metre gives the
    // true direction of travel.
    f.forward = glm::normalize(ahead + Vec3(0, slopeAt(s, t), 0));
    // Right is taken from the level heading, so a climb alone never tips the road sideways; only
    // the bank below does.
    Vec3 flatRight = glm::normalize(glm::cross(ahead, kUp));
    Vec3 up = glm::normalize(glm::cross(flatRight, f.forward));
    float bank = glm::radians(s.bankDegrees * bankWeight(t));
    // Positive bank lifts the right edge: turn the cross-section about the forward axis.
    Quat roll = glm::angleAxis(-bank, f.forward);
    f.right = glm::normalize(roll * flatRight);
    f.up = glm::normalize(roll * up);
    f.heading = glm::degrees(heading);
    return f;
}

namespace {

// The kerbs along both edges, in blocks of about a metre that alternate between two submeshes (the
// kerb's colour and white). A block rises from the road at its inner edge to its full height a
// little over halfway out and drops straight down at the outer edge: a kerb to ride over, not a
// rail. (Every face of the road lights and collides from either side, so the winding is free.)
void addKerbs(const RoadShape& s, MeshBuilder& b) {
    constexpr float kBlock = 1.f, kRampShare = 0.55f, kLip = 0.015f;
    const int blocks = std::max(2, static_cast<int>(std::round(s.length / kBlock)));
    std::vector<RoadFrame> frames;
    for (int i = 0; i <= blocks; ++i) frames.push_back(roadFrameAt(s, static_cast<float>(i) / blocks));
    // Across the kerb from the road outwards, as (metres out from the centre, height): the ramp's
    // foot (a lip above the road), the ramp's top, the outer top edge and the outer foot.
    const float hw = s.width * 0.5f;
    const Vec2 profile[4] = {{hw - s.curbWidth, kLip},
                             {hw - s.curbWidth * (1.f - kRampShare), s.curbHeight},
                             {hw, s.curbHeight},
                             {hw, 0.f}};
    auto at = [&](int i, float side, int k) {
        const RoadFrame& f = frames[static_cast<size_t>(i)];
        return f.position + f.right * (side * profile[k].x) + f.up * profile[k].y;
    };
    for (int colour = 0; colour < 2; ++colour) {
        b.beginSubmesh();
        for (float side : {-1.f, 1.f}) {
            for (int i = colour; i < blocks; i += 2)
                for (int k = 0; k < 3; ++k)
                    b.addQuad(at(i, side, k), at(i, side, k + 1), at(i + 1, side, k + 1), at(i + 1, side, k));
            // The kerb's two ends are closed, each in its block's colour.
            for (int end : {0, blocks}) {
                if ((end == 0 ? 0 : blocks - 1) % 2 != colour) continue;
                const Vec3 foot = at(end, side, 0) - frames[static_cast<size_t>(end)].up * kLip;
                for (int k = 0; k < 3; ++k) b.addTriangle(foot, at(end, side, k), at(end, side, k + 1));
            }
        }
    }
}

}  // namespace

MeshPtr roadMesh(const RoadShape& s) {
    int n = roadSegmentCount(s);
    std::vector<RoadFrame> frames;
    std::vector<float> along;
    float dist = 0.f;
    for (int i = 0; i <= n; ++i) {
        frames.push_back(roadFrameAt(s, static_cast<float>(i) / n));
        if (i > 0) dist += glm::length(frames[i].position - frames[i - 1].position);
        along.push_back(dist);
    }
    float hw = s.width * 0.5f;
    MeshBuilder b;

    // The driving surface: smooth along the road so the banked and curved pieces shade evenly.
    std::vector<uint32_t> left, right;
    for (size_t i = 0; i < frames.size(); ++i) {
        const RoadFrame& f = frames[i];
        left.push_back(b.vertex(f.position - f.right * hw, f.up, {0.f, along[i]}));
        right.push_back(b.vertex(f.position + f.right * hw, f.up, {s.width, along[i]}));
    }
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        b.triangle(left[i], right[i], right[i + 1]);
        b.triangle(left[i], right[i + 1], left[i + 1]);
    }

    b.beginSubmesh();
    auto edge = [&](size_t i, float x, float y) {
        const RoadFrame& f = frames[i];
        return f.position + f.right * x + f.up * y;
    };
    float th = s.thickness;
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        size_t j = i + 1;
        b.addQuad(edge(i, hw, 0), edge(i, hw, -th), edge(j, hw, -th), edge(j, hw, 0));        // right side
        b.addQuad(edge(i, -hw, -th), edge(i, -hw, 0), edge(j, -hw, 0), edge(j, -hw, -th));    // left side
        b.addQuad(edge(i, -hw, -th), edge(j, -hw, -th), edge(j, hw, -th), edge(i, hw, -th));  // underside
    }
    size_t last = frames.size() - 1;
    b.addQuad(edge(0, -hw, -th), edge(0, hw, -th), edge(0, hw, 0), edge(0, -hw, 0));
    b.addQuad(edge(last, hw, -th), edge(last, -hw, -th), edge(last, -hw, 0), edge(last, hw, 0));

    if (s.curbHeight > 0.f) addKerbs(s, b);
    return b.build();
}

// --- props ---

namespace {
// A small deterministic hash for prop variation.
float jitter(int seed, int i) {
    // Unsigned arithmetic wraps by definition, so the same seed and index give the same value
    // everywhere. The result lies in 0..1, both ends included.
    uint32_t h = static_cast<uint32_t>(seed) * 2654435761u ^ static_cast<uint32_t>(i) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffff) / 65535.f;
}
}  // namespace

MeshPtr treeMesh(float height, int seed) {
    MeshBuilder b;
    float trunk = height * 0.35f;
    // addCylinder() centres on the origin, so the trunk is raised by half its height to stand on
    // the ground.
    b.addCylinder(height * 0.05f, trunk, 6, glm::translate(Mat4(1.f), Vec3(0, trunk * 0.5f, 0)));
    b.beginSubmesh();
    float spin = jitter(seed, 1) * 60.f;
    for (int i = 0; i < 3; ++i) {
        // Indices 2 to 4 keep the widths independent of the spin, which uses 1. At height 10 the
        // cones start at 2.8, 4.8 and 6.8 with radii near 3.2, 2.5 and 1.8, each varied by up to
        // 15 percent.
        float r = height * (0.32f - 0.07f * i) * (0.85f + 0.3f * jitter(seed, i + 2));
        float y = trunk * 0.8f + i * height * 0.2f;
        Mat4 m = glm::rotate(glm::translate(Mat4(1.f), Vec3(0, y, 0)), glm::radians(spin + 20.f * i), kUp);
        b.addCone(r, height * 0.38f, 7, m);
    }
    return b.build();
}

MeshPtr rockMesh(float size, int seed) {
    MeshBuilder tmp;
    tmp.addBall(size * 0.5f, 0);
    MeshPtr ball = tmp.build();
    // Push each corner of the ball in or out a little: every face stays flat-shaded.
    Mesh rock = *ball;
    for (size_t i = 0; i < rock.positions.size(); ++i) {
        Vec3& p = rock.positions[i];
        int key =
            static_cast<int>(std::floor(p.x * 7.f) * 31 + std::floor(p.y * 7.f) * 17 + std::floor(p.z * 7.f));
        p *= 0.8f + 0.4f * jitter(seed, key);
        p.y *= 0.7f;
    }
    MeshBuilder b;
    for (size_t i = 0; i + 2 < rock.indices.size(); i += 3)
        b.addTriangle(rock.positions[rock.indices[i]], rock.positions[rock.indices[i + 1]],
                      rock.positions[rock.indices[i + 2]]);
    return b.build();
}

MeshPtr archMesh(float width, float height, float beam) {
    MeshBuilder b;
    float post = 0.8f;
    for (float side : {-1.f, 1.f})
        b.addBox({post, height, post}, {side * (width * 0.5f + post * 0.5f), height * 0.5f, 0});
    b.beginSubmesh();
    // The beam rests on the posts, leaving the full height clear below, and reaches 0.2 past them
    // at each end.
    b.addBox({width + post * 2.f + 0.4f, beam, post + 0.2f}, {0, height + beam * 0.5f, 0});
    return b.build();
}

MeshPtr moundMesh(float radius, float height, int sectors, int rings) {
    MeshBuilder b;
    auto vertexAt = [&](int ring, int sector) {
        float r = radius * ring / rings;
        float a = 2.f * kPi * sector / sectors;
        float y = height * 0.5f * (1.f + std::cos(kPi * r / radius));
        float slope = -height * 0.5f * kPi / radius * std::sin(kPi * r / radius);
        Vec3 radial(std::cos(a), 0.f, std::sin(a));
        Vec3 normal = glm::normalize(Vec3(-slope * radial.x, 1.f, -slope * radial.z));
        return b.vertex(Vec3(r * radial.x, y, r * radial.z), normal, Vec2(r * radial.x, r * radial.z));
    };
    std::vector<std::vector<uint32_t>> ids(rings + 1, std::vector<uint32_t>(sectors + 1));
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j <= sectors; ++j) ids[i][j] = vertexAt(i, j);
    // Angles run from +X towards +Z, so (inner, next inner, outer) winds facing up.
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < sectors; ++j) {
            b.triangle(ids[i][j], ids[i][j + 1], ids[i + 1][j]);
            b.triangle(ids[i][j + 1], ids[i + 1][j + 1], ids[i + 1][j]);
        }
    return b.build();
}

MeshPtr snowyPineMesh(float height, int seed) {
    MeshBuilder b;
    // The short trunk in the needles' colour: two parts to draw, as a tree has.
    const float trunk = height * 0.22f;
    b.addCylinder(height * 0.045f, trunk, 6, glm::translate(Mat4(1.f), Vec3(0, trunk * 0.5f, 0)));
    // Three narrowing tiers; each carries a cap of snow on its upper part.
    struct Tier {
        float y, radius, tall;
    };
    std::vector<Tier> tiers;
    for (int i = 0; i < 3; ++i)
        tiers.push_back({trunk * 0.7f + i * height * 0.22f,
                         height * (0.3f - 0.07f * i) * (0.9f + 0.2f * jitter(seed, i)), height * 0.36f});
    const float spin = jitter(seed, 9) * 60.f;
    auto place = [&](const Tier& t, int i, float lift) {
        return glm::rotate(glm::translate(Mat4(1.f), Vec3(0, t.y + lift, 0)), glm::radians(spin + 25.f * i),
                           kUp);
    };
    for (int i = 0; i < 3; ++i) b.addCone(tiers[i].radius, tiers[i].tall, 6, place(tiers[i], i, 0.f));
    b.beginSubmesh();
    for (int i = 0; i < 3; ++i)
        b.addCone(tiers[i].radius * 0.62f, tiers[i].tall * 0.62f, 6,
                  place(tiers[i], i, tiers[i].tall * 0.4f));
    return b.build();
}

MeshPtr cactusMesh(float height, int seed) {
    // Six-sided stems with blunt six-sided tips: a few dozen faces, as cheap as a tree.
    MeshBuilder b;
    const float r = height * 0.09f;
    auto stem = [&b](float radius, float tall, const Mat4& foot) {
        b.addCylinder(radius, tall, 6, foot * glm::translate(Mat4(1.f), Vec3(0, tall * 0.5f, 0)));
        b.addCone(radius, radius * 1.2f, 6, foot * glm::translate(Mat4(1.f), Vec3(0, tall, 0)));
    };
    stem(r, height - r, Mat4(1.f));
    const int arms = jitter(seed, 1) < 0.35f ? 1 : 2;
    const Mat4 turn = glm::rotate(Mat4(1.f), glm::radians(jitter(seed, 2) * 180.f), kUp);
    for (int i = 0; i < arms; ++i) {
        // An elbow out from the trunk, then up.
        const float side = i == 0 ? 1.f : -1.f, at = height * (0.35f + 0.2f * jitter(seed, 3 + i));
        const float reach = height * 0.22f, rise = height * (0.22f + 0.12f * jitter(seed, 5 + i)),
                    ar = r * 0.7f;
        b.addBox({reach, ar * 1.6f, ar * 1.6f}, {side * reach * 0.5f, at, 0.f}, turn);
        stem(ar, rise, turn * glm::translate(Mat4(1.f), Vec3(side * reach, at - ar * 0.8f, 0.f)));
    }
    return b.build();
}

MeshPtr balloonMesh(float height) {
    MeshBuilder b;
    // The envelope: a ball drawn out upwards, narrowing to its mouth over the basket.
    const float r = height * 0.3f, centre = height - r * 1.15f;
    b.addBall(r, 1, glm::scale(glm::translate(Mat4(1.f), Vec3(0, centre, 0)), Vec3(1.f, 1.15f, 1.f)));
    b.addCone(r * 0.72f, r, 10,
              glm::scale(glm::translate(Mat4(1.f), Vec3(0, centre - r * 0.5f, 0)), Vec3(1.f, -1.f, 1.f)));
    b.beginSubmesh();
    const float basket = height * 0.09f, mouth = centre - r * 1.5f;
    b.addBox(Vec3(basket * 1.2f, basket, basket * 1.2f), {0, basket * 0.5f, 0});
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f}) {
            const Vec3 from(x * basket * 0.55f, basket, z * basket * 0.55f),
                to(x * r * 0.2f, mouth, z * r * 0.2f);
            const Mat4 rope = glm::translate(Mat4(1.f), (from + to) * 0.5f) *
                              glm::mat4_cast(glm::rotation(kUp, glm::normalize(to - from)));
            b.addBox({height * 0.006f, glm::length(to - from), height * 0.006f}, Vec3(0.f), rope);
        }
    return b.build();
}

}  // namespace sl
