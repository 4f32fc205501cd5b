#include "world/free_roam_map.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders.h"
#include "platform/physics/water_volume.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "world/material_of.h"
#include "world/road_layout.h"
#include "world/road_look.h"
#include "world/track_path.h"
#include "world/world_extent.h"

namespace sl {
namespace {

constexpr float kPi = 3.14159265f;

Quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

// Where the ground is open under a pond: the cells of the ground's grid that lie wholly inside it.
struct PondHole {
    Vec2 min{1e9f}, max{-1e9f};
    bool empty() const { return min.x > max.x; }
};

constexpr float kShore = 3.f;       // metres of shallow shelf inside a pond's edge
constexpr float kPondDepth = 1.4f;  // how far a car sinks

bool insidePond(const MapWater& w, float x, float z) {
    Vec3 local = glm::inverse(yaw(w.pose.heading)) * Vec3(x - w.pose.position.x, 0.f, z - w.pose.position.z);
    return std::abs(local.x) <= w.size.x * 0.5f - kShore && std::abs(local.z) <= w.size.y * 0.5f - kShore;
}

// Grid lines across `from`..`to`: every `coarse` metres, and every 2 m over the ponds, so a pond's
// hole follows its outline closely.
std::vector<float> gridLines(float from, float to, float coarse, const std::vector<Vec2>& fineSpans) {
    std::vector<float> lines;
    for (float v = from; v < to; v += coarse) lines.push_back(v);
    lines.push_back(to);
    for (Vec2 span : fineSpans)
        for (float v = std::floor(span.x); v <= span.y; v += 2.f)
            if (v > from && v < to) lines.push_back(v);
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return b - a < 0.01f; }),
                lines.end());
    return lines;
}

// The ground's collider: flat, with a hole under each pond (its shallow shelf kept), so a car
// that reaches the water sinks into it instead of driving over it. `holes` gets each pond's hole.
MeshPtr groundWithPonds(Vec2 size, const std::vector<MapWater>& water, std::vector<PondHole>& holes) {
    std::vector<Vec2> spansX, spansZ;
    for (const MapWater& w : water) {
        float reach = glm::length(w.size) * 0.5f;
        spansX.push_back({w.pose.position.x - reach, w.pose.position.x + reach});
        spansZ.push_back({w.pose.position.z - reach, w.pose.position.z + reach});
    }
    std::vector<float> xs = gridLines(-size.x * 0.5f, size.x * 0.5f, 40.f, spansX);
    std::vector<float> zs = gridLines(-size.y * 0.5f, size.y * 0.5f, 40.f, spansZ);
    holes.assign(water.size(), PondHole{});
    MeshBuilder b;
    std::vector<uint32_t> ids;
    for (float z : zs)
        for (float x : xs) ids.push_back(b.vertex(Vec3(x, 0.f, z), kUp, {x, z}));
    auto at = [&](size_t x, size_t z) { return ids[z * xs.size() + x]; };
    for (size_t j = 0; j + 1 < zs.size(); ++j)
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            int pond = -1;
            for (size_t p = 0; p < water.size() && pond < 0; ++p)
                if (insidePond(water[p], xs[i], zs[j]) && insidePond(water[p], xs[i + 1], zs[j]) &&
                    insidePond(water[p], xs[i], zs[j + 1]) && insidePond(water[p], xs[i + 1], zs[j + 1]))
                    pond = static_cast<int>(p);
            if (pond >= 0) {
                PondHole& h = holes[static_cast<size_t>(pond)];
                h.min = glm::min(h.min, Vec2(xs[i], zs[j]));
                h.max = glm::max(h.max, Vec2(xs[i + 1], zs[j + 1]));
                continue;
            }
            b.triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            b.triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    return b.build();
}

RiseProfile profileOf(MapRiseProfile p) {
    switch (p) {
        case MapRiseProfile::Kicker:
            return RiseProfile::Kicker;
        case MapRiseProfile::Landing:
            return RiseProfile::Landing;
        default:
            return RiseProfile::Smooth;
    }
}

// A road piece placed in the world.
struct LaidRoadPiece : LaidRoad {
    MapRoadPiece piece;
    Vec3 pointAt(float t) const { return frameAt(t).position; }
};

// A map road piece's road in its own frame.
RoadShape shapeOf(const MapRoadPiece& p, float width) {
    RoadShape s;
    s.length = p.length;
    s.width = width;
    s.turnDegrees = p.turn;
    s.rise = p.rise;
    s.profile = profileOf(p.profile);
    s.bankDegrees = p.bank * (p.turn >= 0.f ? 1.f : -1.f);
    s.curbHeight = p.turn != 0.f ? 0.2f : (p.profile != MapRiseProfile::Smooth ? 0.12f : 0.f);
    return s;
}

std::vector<LaidRoadPiece> layOut(const MapRoad& road) {
    std::vector<RoadPiece> pieces;
    for (const MapRoadPiece& p : road.pieces) pieces.push_back({shapeOf(p, road.width), p.gap, p.rise});
    std::vector<LaidRoad> roads = layRoad(pieces, road.start.position, road.start.heading);
    std::vector<LaidRoadPiece> out;
    for (size_t i = 0; i < roads.size(); ++i) out.push_back(LaidRoadPiece{roads[i], road.pieces[i]});
    return out;
}

// The autopilot's speed for a piece: what its curve allows, slower over jumps.
float speedHint(const LaidRoadPiece& lp) {
    if (lp.piece.speed > 0.f) return lp.piece.speed;
    if (lp.piece.gap || lp.piece.profile != MapRiseProfile::Smooth) return 95.f;
    if (lp.piece.turn == 0.f) return 110.f;
    float radius = lp.piece.length / std::max(glm::radians(std::abs(lp.piece.turn)), 0.01f);
    return std::min(3.6f * std::sqrt(8.f * radius), 110.f);
}

// The steepest part of a half-pipe wall, degrees from flat: steep enough to ride, not a vertical.
constexpr float kPipeWallDegrees = 72.f;

// One half-pipe: the floor along X at the origin, walls curving up towards -Z and +Z.
// Submesh 0 the riding surface, 1 the decks and backs.
MeshPtr halfPipeMesh(const MapHalfPipe& pipe) {
    constexpr int kSteps = 14;
    const float hw = pipe.width * 0.5f, half = pipe.floor * 0.5f, r = pipe.radius;
    const float top = r * (1.f - std::cos(glm::radians(kPipeWallDegrees)));
    const float reach = half + r * std::sin(glm::radians(kPipeWallDegrees));
    MeshBuilder b;
    b.beginSubmesh();
    for (float side : {-1.f, 1.f}) {
        // The curve's cross-section, from the floor's edge up the wall; smooth normals along it.
        std::vector<uint32_t> left, right;
        for (int i = 0; i <= kSteps; ++i) {
            float a = glm::radians(kPipeWallDegrees) * i / kSteps;
            float z = side * (half + r * std::sin(a));
            float y = r * (1.f - std::cos(a));
            Vec3 normal(0.f, std::cos(a), -side * std::sin(a));
            left.push_back(b.vertex(Vec3(-hw, y, z), normal, Vec2(-hw, z) * 0.25f));
            right.push_back(b.vertex(Vec3(hw, y, z), normal, Vec2(hw, z) * 0.25f));
        }
        for (int i = 0; i < kSteps; ++i) {
            // Both walls face into the pipe.
            if (side > 0.f) {
                b.triangle(left[i], left[i + 1], right[i]);
                b.triangle(right[i], left[i + 1], right[i + 1]);
            } else {
                b.triangle(left[i], right[i], left[i + 1]);
                b.triangle(right[i], right[i + 1], left[i + 1]);
            }
        }
    }
    b.addQuad(Vec3(-hw, 0.f, half), Vec3(hw, 0.f, half), Vec3(hw, 0.f, -half), Vec3(-hw, 0.f, -half));
    b.beginSubmesh();
    constexpr float kDeck = 3.f;
    for (float side : {-1.f, 1.f}) {
        b.addBox({pipe.width, top, kDeck}, {0.f, top * 0.5f, side * (reach + kDeck * 0.5f)});
        b.addBox({pipe.width, top, 0.6f}, {0.f, top * 0.5f, side * (reach - 0.3f)});
    }
    return b.build();
}

class MapBuilder {
public:
    MapBuilder(Engine& e, const MapSpec& spec, const MapBehaviour& behaviour)
        : e_(e), spec_(spec), behaviour_(behaviour) {}

    BuiltMap build() {
        GameObject& root = e_.CreateObject("Map");
        root_ = &root;
        BuiltMap out;
        out.root = Ref<GameObject>(root);
        buildGround();
        for (size_t i = 0; i < spec_.roads.size(); ++i) buildRoad(spec_.roads[i], static_cast<float>(i));
        for (size_t i = 0; i < spec_.ramps.size(); ++i) buildRamp(spec_.ramps[i], static_cast<int>(i));
        for (size_t i = 0; i < spec_.hills.size(); ++i) buildHill(spec_.hills[i], static_cast<int>(i));
        for (size_t i = 0; i < spec_.water.size(); ++i) buildWater(spec_.water[i], static_cast<int>(i));
        for (size_t i = 0; i < spec_.halfPipes.size(); ++i)
            buildHalfPipe(spec_.halfPipes[i], static_cast<int>(i));
        scatter();
        GameObject& spawn = posed("SpawnPoint", root, spec_.spawn);
        out.spawn = Ref<GameObject>(spawn);
        GameObject& places = e_.CreateObject("giftPos", &root);
        for (size_t i = 0; i < spec_.gifts.size(); ++i)
            out.giftPlaces.push_back(
                Ref<GameObject>(posed("giftPos" + std::to_string(i), places, spec_.gifts[i])));
        return out;
    }

private:
    GameObject& visual(const std::string& name, MeshPtr mesh, std::vector<Material> materials,
                       GameObject* parent = nullptr) {
        GameObject& o = e_.CreateObject(name, parent ? parent : root_);
        auto& r = o.add<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.materials = std::move(materials);
        return o;
    }
    GameObject& posed(const std::string& name, GameObject& parent, const MapPose& pose) {
        GameObject& o = e_.CreateObject(name, &parent);
        o.transform().setPositionAndRotation(pose.position, yaw(pose.heading));
        return o;
    }

    void buildGround() {
        Vec2 g = spec_.ground;
        WorldExtent& world = root_->add<WorldExtent>();
        world.lowestSurface = spec_.water.empty() ? 0.f : -kPondDepth;
        world.boxMin = -g * 0.5f;
        world.boxMax = g * 0.5f;
        GameObject& ground = visual("Ground", boxMesh({g.x, 2.f, g.y}, {0, -1.f, 0}),
                                    {materialOf(Color::hex(0x7CB342), "grass", 0.f, Vec2(0.05f))});
        auto& grass = ground.add<MeshCollider>(groundWithPonds(g, spec_.water, holes_));
        grass.friction = 0.7f;
        grass.surface = Surface::Grass;
        ground.get<MeshRenderer>()->castShadows = false;
        ground.get<MeshRenderer>()->ground = true;
        // Walls round the edge keep the car on the map.
        constexpr float kHeight = 3.f, kThick = 2.f;
        struct Side {
            Vec3 at, size;
        } sides[] = {{{0, kHeight * 0.5f, -g.y * 0.5f}, {g.x + kThick, kHeight, kThick}},
                     {{0, kHeight * 0.5f, g.y * 0.5f}, {g.x + kThick, kHeight, kThick}},
                     {{-g.x * 0.5f, kHeight * 0.5f, 0}, {kThick, kHeight, g.y}},
                     {{g.x * 0.5f, kHeight * 0.5f, 0}, {kThick, kHeight, g.y}}};
        for (const Side& s : sides) {
            GameObject& w = visual("BoundaryWall", boxMesh(s.size),
                                   {materialOf(Color::hex(0xE0E0E0), "stripes", 0.f, Vec2(0.25f))});
            w.transform().localPosition = s.at;
            auto& wall = w.add<BoxCollider>(s.size);
            wall.friction = 0.2f;
            wall.bounciness = kPropBounciness;
        }
    }

    // Each road sits a few millimetres above the one before so crossings do not flicker.
    void buildRoad(const MapRoad& road, float order) {
        GameObject& group = e_.CreateObject(road.name, root_);
        std::vector<LaidRoadPiece> laid = layOut(road);
        Vec3 lift(0.f, 0.015f * order, 0.f);
        float metres = 0.f;  // along the road to the piece's start
        for (size_t i = 0; i < laid.size(); metres += laid[i].piece.length, ++i) {
            LaidRoadPiece& lp = laid[i];
            if (lp.piece.gap) continue;
            RoadShape shape = lp.shape;
            float top = std::max({lp.start.y, lp.end.y, lp.start.y + std::max(shape.rise, 0.f)});
            shape.thickness = std::max(top + 0.6f, 1.f);  // solid down to the grass
            MeshPtr mesh = roadMesh(shape);
            GameObject& o =
                visual("Piece" + std::to_string(i), mesh,
                       roadMaterials({Color::hex(0x474B52), Color::hex(0x8D6E63), Color::hex(0xE53935)},
                                     shape.width, metres),
                       &group);
            o.transform().setPositionAndRotation(lp.start + lift, yaw(lp.heading));
            o.add<MeshCollider>(mesh).friction = 1.f;
        }
        // Dense enough that nothing scattered can fall between two samples onto the road.
        for (const LaidRoadPiece& lp : laid) {
            int steps = std::max(2, static_cast<int>(lp.piece.length / 3.f));
            for (int s = 0; s <= steps; ++s)
                roadPoints_.push_back({lp.pointAt(static_cast<float>(s) / steps), road.width});
        }
        if (road.name == spec_.route) buildRoute(group, laid, road.width);
    }

    // The autopilot's line: the route road, laid three times over when it closes on itself.
    void buildRoute(GameObject& group, const std::vector<LaidRoadPiece>& laid, float width) {
        TrackPath& path = group.add<TrackPathHolder>().path;
        bool closed = glm::length(laid.back().end - laid.front().start) < width;
        int laps = closed ? 3 : 1;
        for (int lap = 0; lap < laps; ++lap)
            for (const LaidRoadPiece& lp : laid) {
                int steps = std::max(2, static_cast<int>(lp.piece.length / 2.5f));
                for (int s = 1; s <= steps; ++s) {
                    PathPoint p;
                    p.position = lp.pointAt(static_cast<float>(s) / steps);
                    p.speedKmh = speedHint(lp);
                    p.width = width;
                    p.airborne = lp.piece.gap;
                    path.points.push_back(p);
                }
            }
    }

    void buildRamp(const MapRamp& ramp, int index) {
        MeshPtr mesh = wedgeMesh(ramp.size);
        GameObject& o = visual("Ramp" + std::to_string(index), mesh,
                               {materialOf(Color::hex(0xFF8F00), "stripes", 0.f, Vec2(0.3f))});
        o.transform().setPositionAndRotation(ramp.pose.position, yaw(ramp.pose.heading));
        o.add<MeshCollider>(mesh).friction = 1.f;
        blocked_.push_back({ramp.pose.position, std::max(ramp.size.x, ramp.size.z) * 0.6f + 4.f});
    }

    void buildHill(const MapHill& hill, int index) {
        MeshPtr mesh = moundMesh(hill.radius, hill.height);
        GameObject& o = visual("Hill" + std::to_string(index), mesh,
                               {materialOf(Color::hex(0x689F38), "grass", 0.f, Vec2(0.0125f))});
        o.transform().localPosition = hill.position - Vec3(0.f, 0.02f, 0.f);
        auto& grass = o.add<MeshCollider>(mesh);
        grass.friction = 0.8f;
        grass.surface = Surface::Grass;
        o.get<MeshRenderer>()->castShadows = false;
    }

    void buildHalfPipe(const MapHalfPipe& pipe, int index) {
        MeshPtr mesh = halfPipeMesh(pipe);
        GameObject& o = visual("HalfPipe" + std::to_string(index), mesh,
                               {materialOf(Color::hex(0x90A4AE), "asphalt", 0.f, Vec2(0.25f)),
                                materialOf(Color::hex(0x00B0FF), "stripes", 0.f, Vec2(0.3f))});
        o.transform().setPositionAndRotation(pipe.pose.position + Vec3(0.f, 0.03f, 0.f),
                                             yaw(pipe.pose.heading));
        o.add<MeshCollider>(mesh).friction = 1.f;
        float reach = pipe.floor * 0.5f + pipe.radius + 4.f;
        blocked_.push_back({pipe.pose.position, std::max(reach, pipe.width * 0.5f) + 6.f});
    }

    void buildWater(const MapWater& w, int index) {
        std::string n = std::to_string(index);
        Material surface = materialOf(Color::hex(0x0E4C86), "water", 0.f, Vec2(0.22f));
        surface.water = true;
        // A fine grid, so that the swells have vertices to move.
        GameObject& water = visual("Water" + n, groundMesh(w.size, 2.5f), {surface});
        water.transform().setPositionAndRotation(w.pose.position + Vec3(0.f, 0.06f, 0.f),
                                                 yaw(w.pose.heading));
        water.get<MeshRenderer>()->castShadows = false;
        if (behaviour_.water) behaviour_.water(water);
        GameObject& point = posed("RescuePoint" + n, *root_, w.rescue);
        GameObject& zone = e_.CreateObject("WaterZone" + n, root_);
        zone.setTag("Water");
        zone.transform().setPositionAndRotation(w.pose.position, yaw(w.pose.heading));
        // Deep enough that a car sunk to the bottom is still in it.
        zone.add<BoxCollider>(Vec3(w.size.x, 2.f + kPondDepth * 2.f, w.size.y),
                              Vec3(0.f, 1.f - kPondDepth, 0.f), true);
        zone.add<WaterVolume>().surfaceHeight = 0.1f;
        if (behaviour_.pond) behaviour_.pond(zone, point);
        if (static_cast<size_t>(index) < holes_.size()) buildPondBed(holes_[static_cast<size_t>(index)], n);
        blocked_.push_back({w.pose.position, std::max(w.size.x, w.size.y) * 0.6f + 4.f});
    }

    // The bottom and sides of a pond's hole, under the ground: the car sinks onto them.
    void buildPondBed(const PondHole& hole, const std::string& n) {
        if (hole.empty()) return;
        Vec2 centre = (hole.min + hole.max) * 0.5f, extent = hole.max - hole.min;
        GameObject& bed = e_.CreateObject("PondBed" + n, root_);
        bed.transform().localPosition = Vec3(centre.x, -kPondDepth - 0.5f, centre.y);
        auto& floor = bed.add<BoxCollider>(Vec3(extent.x + 1.f, 1.f, extent.y + 1.f));
        floor.surface = Surface::Water;
        struct Side {
            Vec3 at, size;
        } sides[] = {{{-extent.x * 0.5f - 0.25f, 0.f, 0.f}, {0.5f, kPondDepth, extent.y + 1.f}},
                     {{extent.x * 0.5f + 0.25f, 0.f, 0.f}, {0.5f, kPondDepth, extent.y + 1.f}},
                     {{0.f, 0.f, -extent.y * 0.5f - 0.25f}, {extent.x + 1.f, kPondDepth, 0.5f}},
                     {{0.f, 0.f, extent.y * 0.5f + 0.25f}, {extent.x + 1.f, kPondDepth, 0.5f}}};
        for (const Side& s : sides) {
            GameObject& wall = e_.CreateObject("PondSide", &bed);
            wall.transform().localPosition = s.at + Vec3(0.f, kPondDepth * 0.5f + 0.5f, 0.f);
            wall.add<BoxCollider>(s.size).surface = Surface::Water;
        }
    }

    // Deterministic from the map's name; props keep clear of roads, ramps, water, the start and gifts.
    void scatter() {
        uint32_t seed = 2166136261u;
        for (char c : spec_.name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>((seed >> 8) & 0xffff) / 65535.f;
        };
        blocked_.push_back({spec_.spawn.position, 12.f});
        for (const MapPose& g : spec_.gifts) blocked_.push_back({g.position, 14.f});
        Vec2 half = spec_.ground * 0.5f - Vec2(8.f);
        int wanted = spec_.trees + spec_.rocks, placed = 0;
        for (int attempt = 0; attempt < wanted * 8 && placed < wanted; ++attempt) {
            Vec3 p(-half.x + next() * 2.f * half.x, 0.f, -half.y + next() * 2.f * half.y);
            float size = next();
            if (!clear(p, 7.f)) continue;
            p.y = mapGroundHeight(spec_, p.x, p.z) - 0.1f;
            bool tree = placed < spec_.trees;
            if (tree) {
                float h = 5.f + size * 5.f;
                Color leaf = next() < 0.5f ? Color::hex(0x388E3C) : Color::hex(0x558B2F);
                GameObject& t = visual("Tree", treeMesh(h, attempt),
                                       {materialOf(Color::hex(0x6D4C41)), materialOf(leaf)});
                t.transform().localPosition = p;
                t.add<BoxCollider>(Vec3(0.8f, h * 0.5f, 0.8f), Vec3(0.f, h * 0.25f, 0.f)).bounciness =
                    kPropBounciness;
            } else {
                float s = 1.5f + size * 3.f;
                GameObject& r = visual("Rock", rockMesh(s, attempt), {materialOf(Color::hex(0x9E9E9E))});
                r.transform().localPosition = p;
                r.add<BoxCollider>(Vec3(s * 0.8f, s * 0.5f, s * 0.8f), Vec3(0.f, s * 0.25f, 0.f)).bounciness =
                    kPropBounciness;
            }
            ++placed;
        }
    }

    bool clear(Vec3 p, float margin) const {
        for (const Spot& s : roadPoints_)
            if (glm::length(Vec2(s.at.x - p.x, s.at.z - p.z)) < s.radius * 0.5f + margin) return false;
        for (const Spot& s : blocked_)
            if (glm::length(Vec2(s.at.x - p.x, s.at.z - p.z)) < s.radius) return false;
        return true;
    }

    struct Spot {
        Vec3 at;
        float radius;
    };
    Engine& e_;
    const MapSpec& spec_;
    const MapBehaviour& behaviour_;
    GameObject* root_ = nullptr;
    std::vector<Spot> roadPoints_, blocked_;
    std::vector<PondHole> holes_;
};

}  // namespace

float mapGroundHeight(const MapSpec& spec, float x, float z) {
    float y = 0.f;
    for (const MapHill& h : spec.hills) {
        float r = glm::length(Vec2(x - h.position.x, z - h.position.z));
        if (r < h.radius)
            y = std::max(y, h.position.y + h.height * 0.5f * (1.f + std::cos(kPi * r / h.radius)));
    }
    return y;
}

BuiltMap buildFreeRoamMap(Engine& e, const MapSpec& spec, const MapBehaviour& behaviour) {
    return MapBuilder(e, spec, behaviour).build();
}

}  // namespace sl
