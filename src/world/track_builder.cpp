#include "world/track_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/water_volume.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "world/car_builder.h"
#include "world/material_of.h"
#include "world/road_layout.h"
#include "world/road_look.h"
#include "world/world_extent.h"

namespace sl {
namespace {

constexpr float kGravity = 9.81f;

struct Palette {
    Color road, side, curb, ground, accent, wall;
    const char* groundTexture = "grass";
    Surface groundSurface = Surface::Grass;
    float edgeGlow = 0.f;  // how brightly the edge lines of a sky road shine (at night)
};

Palette paletteFor(const std::string& theme) {
    if (theme == "desert")
        return {Color::hex(0x5D5148),
                Color::hex(0xC9A36B),
                Color::hex(0xE65100),
                Color::hex(0xEBD3A8),
                Color::hex(0xFFB300),
                Color::hex(0xB07D4F),
                "sand",
                Surface::Sand};
    if (theme == "snow")
        return {Color::hex(0x4A5866),
                Color::hex(0x90A4AE),
                Color::hex(0x1E88E5),
                Color::hex(0xE4EBF2),
                Color::hex(0x00B0FF),
                Color::hex(0xB0BEC5),
                "snow",
                Surface::Snow};
    if (theme == "sunset")
        return {Color::hex(0x3D2C4E), Color::hex(0xFF7043), Color::hex(0xFFD54F),
                Color::hex(0xC9A05C), Color::hex(0xFF4081), Color::hex(0x8E24AA)};
    if (theme == "night")
        return {Color::hex(0x2A3045),
                Color::hex(0x283593),
                Color::hex(0x00E5FF),
                Color::hex(0x4E6E8E),
                Color::hex(0xFF1744),
                Color::hex(0x3949AB),
                "grass",
                Surface::Grass,
                1.2f};
    if (theme == "sky")
        return {Color::hex(0x37474F), Color::hex(0x1565C0), Color::hex(0xFFEB3B),
                Color::hex(0x81D4FA), Color::hex(0xFF5722), Color::hex(0x1E88E5)};
    return {Color::hex(0x474B52), Color::hex(0x8D6E63), Color::hex(0xE53935),
            Color::hex(0x6FA33C), Color::hex(0xFFC107), Color::hex(0x9E9E9E)};
}

// A piece placed in the world, with the autopilot's speed along it.
struct LaidPiece : LaidRoad {
    TrackPiece piece;
    float hint = 80.f;
    // The road frame `metres` along the piece, in world space.
    RoadFrame frameAtMetres(float metres) const {
        return frameAt(std::clamp(metres / std::max(piece.length, 0.01f), 0.f, 1.f));
    }
};

float curveSpeed(float length, float turnDeg, float bankDeg) {
    float radius = length / std::max(glm::radians(std::abs(turnDeg)), 0.01f);
    float grip = 8.f + kGravity * std::tan(glm::radians(std::abs(bankDeg))) * 0.8f;
    return std::min(3.6f * std::sqrt(grip * radius), 130.f);
}

// The take-off speed (km/h) that carries a car over `gap` metres from a kicker of `slope` to a
// landing `drop` metres lower (negative: higher), with some metres to spare.
float jumpSpeed(float slope, float gap, float landingRise) {
    float theta = std::atan(slope);
    float x = gap + 4.f;
    float denom = x * std::tan(theta) - landingRise;
    if (denom <= 0.1f) return 130.f;
    float v = std::sqrt(kGravity * x * x / (2.f * std::cos(theta) * std::cos(theta) * denom));
    return std::min(v * 3.6f * 1.1f + 6.f, 130.f);
}

// A flat chevron pointing along the road (-Z), drawn on ramps and as arrow signs.
MeshPtr chevronMesh(float size) {
    MeshBuilder b;
    for (float side : {-1.f, 1.f}) {
        Mat4 m = glm::translate(Mat4(1.f), Vec3(side * size * 0.28f, 0.f, 0.f)) *
                 glm::rotate(Mat4(1.f), glm::radians(side * 40.f), kUp);
        b.addBox({size * 0.22f, 0.04f, size * 0.75f}, Vec3(0.f), m);
    }
    return b.build();
}

// A track piece's road in its own frame.
RoadShape shapeOf(const TrackPiece& p, const TrackSpec& spec) {
    RoadShape s;
    s.length = p.length;
    s.width =
        p.width > 0.f ? p.width : (p.type == PieceType::Bridge ? std::min(4.6f, spec.width) : spec.width);
    s.thickness = 1.f;
    switch (p.type) {
        case PieceType::Curve:
            s.turnDegrees = p.turn;
            s.curbHeight = 0.22f;
            break;
        case PieceType::Banked:
            s.turnDegrees = p.turn;
            s.bankDegrees = (p.bank != 0.f ? std::abs(p.bank) : 18.f) * (p.turn > 0.f ? 1.f : -1.f);
            s.curbHeight = 0.22f;
            break;
        case PieceType::RampUp:
            s.rise = p.rise != 0.f ? p.rise : 3.f;
            s.profile = RiseProfile::Kicker;
            s.curbHeight = 0.12f;
            break;
        case PieceType::RampDown:
            s.rise = p.rise != 0.f ? p.rise : -3.f;
            s.profile = RiseProfile::Landing;
            s.curbHeight = 0.12f;
            break;
        case PieceType::Slope:
            s.rise = p.rise;
            s.profile = RiseProfile::Smooth;
            s.turnDegrees = p.turn;
            break;
        case PieceType::Wall:
            s.curbHeight = 0.f;
            break;
        default:
            break;
    }
    return s;
}

std::vector<LaidPiece> layOut(const TrackSpec& spec) {
    std::vector<RoadPiece> pieces;
    for (const TrackPiece& p : spec.pieces)
        pieces.push_back({shapeOf(p, spec), p.type == PieceType::Gap, p.rise});
    std::vector<LaidRoad> roads = layRoad(pieces, Vec3(0.f, spec.startHeight, 0.f), 0.f);
    std::vector<LaidPiece> out;
    for (size_t i = 0; i < roads.size(); ++i) out.push_back(LaidPiece{roads[i], spec.pieces[i]});
    // Speed hints: from the shape, and for a kicker before a gap the take-off speed the jump needs.
    for (size_t i = 0; i < out.size(); ++i) {
        LaidPiece& lp = out[i];
        const TrackPiece& p = lp.piece;
        float hint = 120.f;
        switch (p.type) {
            case PieceType::Curve:
                hint = curveSpeed(p.length, p.turn, 0.f);
                break;
            case PieceType::Banked:
                hint = curveSpeed(p.length, p.turn, lp.shape.bankDegrees);
                break;
            case PieceType::Bridge:
                hint = 70.f;
                break;
            case PieceType::Slope:
                hint = p.rise < -4.f ? 85.f : 100.f;
                break;
            case PieceType::Wall:
                hint = 100.f;
                break;
            case PieceType::RampUp:
                hint = 90.f;
                if (i + 1 < out.size() && out[i + 1].piece.type == PieceType::Gap) {
                    float slope = 2.f * lp.shape.rise / std::max(p.length, 0.01f);
                    hint = jumpSpeed(slope, out[i + 1].piece.length, out[i + 1].piece.rise);
                }
                break;
            case PieceType::Gap:
                hint = i > 0 ? out[i - 1].hint : 90.f;
                break;
            case PieceType::RampDown:
                hint = 110.f;
                break;
            case PieceType::Straight:
                hint = 120.f;
                break;
        }
        lp.hint = p.speed > 0.f ? p.speed : hint;
    }
    return out;
}

class Builder {
public:
    Builder(GameObject& root, const TrackSpec& spec, const TrackDecorator& decorate)
        : root_(root), e_(root.engine()), spec_(spec), decorate_(decorate), palette_(paletteFor(spec.theme)) {
        sky_ = spec.environment == TrackEnvironment::Sky;
    }

    TrackPath build() {
        laid_ = layOut(spec_);
        addRunOff();
        for (size_t i = 0; i < laid_.size(); ++i) buildPiece(i);
        buildPath();
        buildStartAndFinish();
        for (size_t i = 0; i < spec_.items.size(); ++i) buildItem(spec_.items[i], static_cast<int>(i));
        buildSurroundings();
        return path_;
    }

private:
    GameObject& object(const std::string& name, GameObject* parent = nullptr) {
        return e_.CreateObject(name, parent ? parent : &root_);
    }
    void decorate(GameObject& o, const std::string& kind) {
        if (decorate_) decorate_(o, kind);
    }
    GameObject& visual(const std::string& name, MeshPtr mesh, std::vector<Material> materials,
                       GameObject* parent = nullptr) {
        GameObject& o = object(name, parent);
        auto& r = o.add<MeshRenderer>();
        r.mesh = std::move(mesh);
        r.materials = std::move(materials);
        return o;
    }
    void pose(GameObject& o, const RoadFrame& f, float side, float lift) {
        o.transform().setPositionAndRotation(f.position + f.right * side + f.up * lift,
                                             glm::angleAxis(glm::radians(f.heading), kUp));
    }
    GameObject& zone(const std::string& name, const std::string& tag, Vec3 size, Vec3 center = Vec3(0.f)) {
        GameObject& z = object(name);
        z.setTag(tag);
        z.add<BoxCollider>(size, center, true);
        return z;
    }

    // After the finish the road runs on so the car can roll out.
    void addRunOff() {
        const LaidPiece& last = laid_.back();
        RoadShape straight;
        straight.length = 170.f;
        straight.width = spec_.width;
        straight.thickness = 1.f;
        TrackPiece piece;
        piece.type = PieceType::Straight;
        piece.length = 170.f;
        LaidPiece run{layRoad({{straight}}, last.end, last.endHeading).front(), piece, 90.f};
        finishIndex_ = laid_.size();
        laid_.push_back(run);
    }

    void buildPiece(size_t index) {
        LaidPiece& lp = laid_[index];
        if (lp.piece.type == PieceType::Gap) {
            if (!sky_) buildWaterUnder(lp);
            return;
        }
        RoadShape shape = lp.shape;
        bool flatOnGround = false;
        if (!sky_) {
            // On the ground every piece is solid down to the grass.
            float top = std::max({lp.start.y, lp.end.y, lp.start.y + std::max(shape.rise, 0.f)});
            shape.thickness = std::max(top - groundY() + 0.6f, 1.f);
            flatOnGround = lp.piece.type != PieceType::Bridge && shape.rise == 0.f &&
                           shape.bankDegrees == 0.f && shape.curbHeight == 0.f && top - groundY() < 0.1f;
        }
        MeshPtr mesh = roadMesh(shape);
        char name[32];
        std::snprintf(name, sizeof name, "Piece%02zu", index);
        std::vector<Material> mats =
            roadMaterials({palette_.road, palette_.side, palette_.curb}, shape.width, metresBefore(index));
        if (lp.piece.type == PieceType::Bridge) mats[0] = materialOf(Color::hex(0x8D6E63));
        GameObject& o = visual(name, mesh, mats);
        // A flat piece lying on the grass, its top a couple of centimetres above it, throws no
        // shadow anyone could see: out of the shadow map, the road beside it need not look it up.
        if (flatOnGround) o.get<MeshRenderer>()->castShadows = false;
        o.transform().setPositionAndRotation(lp.start, glm::angleAxis(glm::radians(lp.heading), kUp));
        auto& c = o.add<MeshCollider>(mesh);
        c.friction = 1.f;
        decorate(o, "road");
        if (lp.piece.type == PieceType::Wall) buildWalls(lp, o);
        if (lp.piece.type == PieceType::Bridge) buildBridgeRails(lp);
        if (sky_) {
            buildSkyEdges(lp, o);
            buildSkySupports(lp);
        }
        if (!sky_ && (lp.piece.type == PieceType::RampUp || lp.piece.type == PieceType::RampDown))
            buildRampArrows(lp);
    }

    // How far along the track piece `index` starts.
    float metresBefore(size_t index) const {
        float metres = 0.f;
        for (size_t i = 0; i < index && i < laid_.size(); ++i) metres += laid_[i].piece.length;
        return metres;
    }

    void buildWalls(const LaidPiece& lp, GameObject& pieceObject) {
        float h = 2.4f, t = 0.7f;
        for (float side : {-1.f, 1.f}) {
            RoadShape wall = lp.shape;
            wall.width = t;
            wall.thickness = 0.3f;
            MeshBuilder b;
            int n = roadSegmentCount(wall);
            for (int i = 0; i < n; ++i) {
                RoadFrame f0 = roadFrameAt(lp.shape, static_cast<float>(i) / n);
                RoadFrame f1 = roadFrameAt(lp.shape, static_cast<float>(i + 1) / n);
                float seg = glm::length(f1.position - f0.position);
                Vec3 mid =
                    (f0.position + f1.position) * 0.5f + f0.right * side * (lp.shape.width * 0.5f + t * 0.5f);
                Mat4 m = glm::translate(Mat4(1.f), mid) * glm::mat4_cast(f0.rotation());
                b.addBox({t, h, seg + 0.05f}, {0, h * 0.5f - 0.3f, 0}, m);
            }
            MeshPtr mesh = b.build();
            GameObject& w =
                visual(side < 0 ? "WallLeft" : "WallRight", mesh, {materialOf(palette_.wall)}, &pieceObject);
            auto& collider = w.add<MeshCollider>(mesh);
            collider.friction = 0.2f;
            collider.bounciness = kPropBounciness;
        }
    }

    void buildBridgeRails(const LaidPiece& lp) {
        float len = lp.piece.length;
        for (float d = 0.f; d <= len; d += 4.f) {
            RoadFrame f = lp.frameAtMetres(d);
            for (float side : {-1.f, 1.f}) {
                GameObject& post = visual("RailPost", boxMesh({0.15f, 0.9f, 0.15f}, {0, 0.45f, 0}),
                                          {materialOf(palette_.accent)});
                pose(post, f, side * (lp.shape.width * 0.5f + 0.1f), 0.f);
            }
        }
    }

    // White and coloured edge lines along both sides of a road in the sky, flush with the surface
    // (only to see: the edge stays open, falling off is the game).
    void buildSkyEdges(const LaidPiece& lp, GameObject& pieceObject) {
        const RoadShape& shape = lp.shape;
        const float line = 0.45f, inset = shape.curbHeight > 0.f ? shape.curbWidth : 0.f;
        const int n = std::max(roadSegmentCount(shape), static_cast<int>(shape.length / 4.f));
        MeshBuilder b;
        for (float side : {-1.f, 1.f}) {
            const float outer = shape.width * 0.5f - inset, inner = outer - line;
            uint32_t prevOut = 0, prevIn = 0;
            for (int i = 0; i <= n; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(n);
                RoadFrame f = roadFrameAt(shape, t);
                const Vec3 lift = f.up * 0.035f;
                const float u = t * shape.length;
                uint32_t o = b.vertex(f.position + f.right * side * outer + lift, f.up, {u, 0.f});
                uint32_t in = b.vertex(f.position + f.right * side * inner + lift, f.up, {u, 1.f});
                if (i > 0) {
                    b.triangle(prevOut, o, in);
                    b.triangle(prevOut, in, prevIn);
                }
                prevOut = o;
                prevIn = in;
            }
        }
        GameObject& edges =
            visual("RoadEdges", b.build(),
                   {materialOf(palette_.curb, "stripes", palette_.edgeGlow, Vec2(0.25f, 1.f))}, &pieceObject);
        edges.get<MeshRenderer>()->castShadows = false;
    }

    // Columns under a road in the sky, one a piece (two on long ones), each with a cross-beam under
    // the road; their feet are lost in the haze below.
    void buildSkySupports(const LaidPiece& lp) {
        const int count = lp.piece.length > 45.f ? 2 : 1;
        for (int i = 0; i < count; ++i) {
            float along = lp.piece.length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            RoadFrame f = lp.frameAtMetres(along);
            MeshBuilder b;
            const float drop = 70.f;
            b.addBox({1.5f, drop, 1.5f}, {0.f, -drop * 0.5f - 1.f, 0.f});
            b.beginSubmesh();
            b.addBox({lp.shape.width * 0.7f, 0.7f, 1.8f}, {0.f, -1.25f, 0.f});
            b.addBox({2.4f, 1.2f, 2.4f}, {0.f, -2.f, 0.f});
            Color column =
                Color{palette_.side.r * 0.75f, palette_.side.g * 0.75f, palette_.side.b * 0.8f, 1.f};
            GameObject& pillar = visual("Pillar", b.build(), {materialOf(column), materialOf(palette_.wall)});
            pillar.transform().setPositionAndRotation(f.position,
                                                      glm::angleAxis(glm::radians(f.heading), kUp));
            pillar.get<MeshRenderer>()->castShadows = false;
        }
    }

    void buildRampArrows(const LaidPiece& lp) {
        RoadFrame f = lp.frameAtMetres(lp.piece.length * 0.35f);
        GameObject& a = visual("RampArrow", chevronMesh(3.f), {materialOf(palette_.accent, "", 0.6f)});
        pose(a, f, 0.f, 0.03f);
        a.transform().setRotation(f.rotation());
        decorate(a, "arrow");
    }

    void buildWaterUnder(const LaidPiece& lp) {
        Vec3 mid = (lp.start + lp.end) * 0.5f;
        float len = lp.piece.length + 8.f;
        float wide = spec_.width + 70.f;
        Quat turn = glm::angleAxis(glm::radians(lp.heading), kUp);
        Material surface = materialOf(Color::hex(0x0E4C86), "water", 0.f, Vec2(0.22f));
        surface.water = true;
        // A fine grid, so that the swells have vertices to move; it rides above the grass they dip to.
        GameObject& water = visual("Water", groundMesh(Vec2(wide, len), 2.5f), {surface});
        water.transform().setPositionAndRotation(Vec3(mid.x, groundY() + 0.15f, mid.z), turn);
        water.get<MeshRenderer>()->castShadows = false;
        decorate(water, "scroll");
        // The zone keeps to the gap itself: the ramps at either end dip into the water's box.
        GameObject& z =
            zone("Water", "gameover", {wide, 1.f, std::max(lp.piece.length - 2.f, 1.f)}, {0, 0.5f, 0});
        z.transform().setPositionAndRotation(Vec3(mid.x, groundY(), mid.z), turn);
        z.add<WaterVolume>().surfaceHeight = 0.08f;  // a car that lands in it splashes and is held there
        decorate(z, "gameover");
    }

    void buildPath() {
        for (size_t i = 0; i < laid_.size(); ++i) {
            const LaidPiece& lp = laid_[i];
            int steps = std::max(2, static_cast<int>(lp.piece.length / 2.5f));
            for (int s = (i == 0 ? 0 : 1); s <= steps; ++s) {
                float d = lp.piece.length * s / steps;
                RoadFrame f = lp.frameAtMetres(d);
                PathPoint p;
                p.position = f.position;
                p.speedKmh = lp.hint;
                p.width = lp.shape.width;
                p.airborne = lp.piece.type == PieceType::Gap;
                path_.points.push_back(p);
            }
        }
        TrackPathHolder& holder = root_.add<TrackPathHolder>();
        holder.path = path_;
        holder.theme = spec_.theme;
    }

    void buildStartAndFinish() {
        RoadFrame start = laid_.front().frameAtMetres(std::min(6.f, laid_.front().piece.length * 0.3f));
        GameObject& spawn = object("SpawnPoint");
        pose(spawn, start, 0.f, 0.6f);

        RoadFrame f = laid_[finishIndex_].frameAtMetres(0.f);
        float w = spec_.width;
        GameObject& finish = zone("FinishLine", "Finish", {w + 2.f, 8.f, 3.f}, {0, 4.f, 0});
        pose(finish, f, 0.f, 0.f);
        decorate(finish, "finish");
        GameObject& arch = visual(
            "FinishArch", archMesh(w + 1.f, 5.5f),
            {materialOf(palette_.accent), materialOf(Color::hex(0xFFFFFF), "checker", 0.f, Vec2(0.5f))});
        pose(arch, f, 0.f, 0.f);
        GameObject& strip = visual("FinishStrip", boxMesh({w, 0.04f, 1.6f}),
                                   {materialOf(Color::hex(0xFFFFFF), "checker", 0.f, Vec2(0.5f))});
        pose(strip, f, 0.f, 0.02f);

        // A wall of tyres where the run-off ends.
        RoadFrame end = laid_[finishIndex_].frameAtMetres(laid_[finishIndex_].piece.length - 1.f);
        GameObject& stop = visual("TyreWall", boxMesh({w, 1.6f, 1.2f}, {0, 0.8f, 0}),
                                  {materialOf(Color::hex(0x212121), "stripes", 0.f, Vec2(0.5f))});
        pose(stop, end, 0.f, 0.f);
        stop.add<BoxCollider>(Vec3(w, 1.6f, 1.2f), Vec3(0, 0.8f, 0)).bounciness = kPropBounciness;

        GameObject& cam = object("FinishCameraPos");
        cam.setTag("FinishCameraPos");
        Vec3 eye = f.position + f.right * (w * 0.5f + 9.f) + f.forward * 14.f + Vec3(0, 4.5f, 0);
        Vec3 look = f.position + Vec3(0, 1.f, 0);
        cam.transform().setPositionAndRotation(eye, glm::quatLookAtRH(glm::normalize(look - eye), kUp));
    }

    void buildItem(const TrackItem& item, int number) {
        const LaidPiece& lp = laid_[static_cast<size_t>(item.piece)];
        RoadFrame f = lp.frameAtMetres(item.offset);
        float w = lp.shape.width;
        std::string n = std::to_string(number);
        switch (item.kind) {
            case ItemKind::Checkpoint: {
                GameObject& z =
                    zone("Checkpoint" + n, "checkpoint", size(item, {w + 2.f, 6.f, 2.f}), {0, 3.f, 0});
                pose(z, f, item.side, 0.f);
                for (float s : {-1.f, 1.f}) {
                    GameObject& post =
                        visual("CheckpointFlag", flagMesh(),
                               {materialOf(Color::hex(0xEEEEEE)), materialOf(palette_.accent, "", 0.4f)}, &z);
                    post.transform().localPosition = {s * (w * 0.5f + 0.6f), 0.f, 0.f};
                }
                decorate(z, "checkpoint");
                break;
            }
            case ItemKind::Nos: {
                GameObject& z = zone("NosPickup", "NOS", size(item, {2.4f, 2.4f, 2.4f}));
                pose(z, f, item.side, 1.3f);
                MeshBuilder b;
                b.addCylinder(0.45f, 1.2f, 10);
                b.beginSubmesh();
                b.addCone(0.3f, 0.45f, 8, glm::translate(Mat4(1.f), Vec3(0, 0.6f, 0)));
                visual(
                    "NosCanister", b.build(),
                    {materialOf(Color::hex(0x2979FF), "", 0.5f), materialOf(Color::hex(0xE0F7FA), "", 1.f)},
                    &z);
                decorate(z, "nos");
                break;
            }
            case ItemKind::SpeedStart:
            case ItemKind::SpeedEnd: {
                bool start = item.kind == ItemKind::SpeedStart;
                GameObject& z = zone(start ? "TriggerEnter" : "TriggerExit", "Untagged",
                                     size(item, {w + 2.f, 5.f, 2.f}), {0, 2.5f, 0});
                pose(z, f, item.side, 0.f);
                Color c = start ? Color::hex(0x00E676) : Color::hex(0xFF9100);
                GameObject& band =
                    visual("ZoneBand", boxMesh({w, 0.04f, 2.f}), {materialOf(c, "stripes", 0.8f)}, &z);
                band.transform().localPosition = {0, 0.03f, 0};
                decorate(band, "scroll");
                decorate(z, start ? "speedStart" : "speedEnd");
                break;
            }
            case ItemKind::GameOver: {
                Vec3 s = size(item, {w + 20.f, 2.f, 20.f});
                GameObject& z = zone("GameOverZone" + n, "gameover", s);
                pose(z, f, item.side, 0.f);
                decorate(z, "gameover");
                break;
            }
            case ItemKind::Enabler: {
                GameObject& z = zone("Enabler" + n, "Enabler", size(item, {w + 2.f, 5.f, 3.f}), {0, 2.5f, 0});
                pose(z, f, item.side, 0.f);
                decorate(z, "enabler");
                break;
            }
            case ItemKind::Hurdle:
                buildHurdle(item, f, n);
                break;
            case ItemKind::Spinner:
                buildSpinner(item, f, n);
                break;
            case ItemKind::Light: {
                GameObject& lamp =
                    visual("Lamp" + n, lampMesh(),
                           {materialOf(Color::hex(0x455A64)), materialOf(Color::hex(0xFFF59D), "", 2.f)});
                pose(lamp, f, item.side != 0.f ? item.side : w * 0.5f + 1.5f, 0.f);
                GameObject& bulb = object("LampLight", &lamp);
                bulb.transform().localPosition = {0, 5.4f, 0};
                auto& l = bulb.add<Light>();
                l.type = Light::Type::Point;
                l.range = 16.f;
                l.color = Color::hex(0xFFF3C4);
                decorate(bulb, "light");
                break;
            }
            default:
                buildDecoration(item, f, n);
                break;
        }
    }

    static Vec3 size(const TrackItem& item, Vec3 fallback) {
        return item.size.x > 0.f && item.size.y > 0.f && item.size.z > 0.f ? item.size : fallback;
    }

    MeshPtr flagMesh() {
        MeshBuilder b;
        b.addCylinder(0.08f, 4.f, 6, glm::translate(Mat4(1.f), Vec3(0, 2.f, 0)));
        b.beginSubmesh();
        b.addBox({0.05f, 0.9f, 1.3f}, {0, 3.5f, 0.65f});
        return b.build();
    }

    MeshPtr lampMesh() {
        MeshBuilder b;
        b.addCylinder(0.12f, 5.6f, 6, glm::translate(Mat4(1.f), Vec3(0, 2.8f, 0)));
        b.beginSubmesh();
        b.addBall(0.35f, 0, glm::translate(Mat4(1.f), Vec3(0, 5.6f, 0)));
        return b.build();
    }

    // A barrier arm on a post at the road's edge. At rest it lies along the road; the game's mover
    // swings it across.
    void buildHurdle(const TrackItem& item, const RoadFrame& f, const std::string& n) {
        float w = laid_[static_cast<size_t>(item.piece)].shape.width;
        float side = item.side != 0.f ? item.side : w * 0.5f - 0.6f;
        GameObject& pivot = object("Hurdle" + n);
        pose(pivot, f, side, 0.f);
        auto& rb = pivot.add<RigidBody>();
        rb.setKinematic(true);
        rb.layer = CollisionLayer::Prop;
        float arm = item.size.z > 0.f ? item.size.z : w * 0.45f;
        GameObject& post =
            visual("HurdlePost", cylinderMesh(0.25f, 1.6f, 8), {materialOf(Color::hex(0x37474F))}, &pivot);
        post.transform().localPosition = {0, 0.8f, 0};
        GameObject& bar = visual("HurdleBar", boxMesh({0.35f, 0.5f, arm}),
                                 {materialOf(Color::hex(0xF44336), "stripes", 0.f, Vec2(0.5f))}, &pivot);
        bar.transform().localPosition = {0, 1.2f, arm * 0.5f};
        bar.add<BoxCollider>(Vec3(0.35f, 0.5f, arm)).bounciness = kPropBounciness;
        decorate(pivot, "hurdle");
    }

    void buildSpinner(const TrackItem& item, const RoadFrame& f, const std::string& n) {
        float w = laid_[static_cast<size_t>(item.piece)].shape.width;
        float side = item.side != 0.f ? item.side : w * 0.5f + 4.f;
        GameObject& hub = object("Spinner" + n);
        pose(hub, f, side, 0.f);
        auto& rb = hub.add<RigidBody>();
        rb.setKinematic(true);
        rb.layer = CollisionLayer::Prop;
        GameObject& mast =
            visual("SpinnerMast", cylinderMesh(0.4f, 6.f, 8), {materialOf(Color::hex(0x546E7A))}, &hub);
        mast.transform().localPosition = {0, 3.f, 0};
        float blade = item.size.x > 0.f ? item.size.x : 6.f;
        for (int i = 0; i < 2; ++i) {
            GameObject& b = visual("SpinnerBlade", boxMesh({blade, 0.4f, 0.6f}),
                                   {materialOf(palette_.accent, "stripes", 0.2f)}, &hub);
            b.transform().localPosition = {0, 5.5f, 0};
            b.transform().localRotation = glm::angleAxis(glm::radians(90.f * i), kUp);
            b.add<BoxCollider>(Vec3(blade, 0.4f, 0.6f)).bounciness = kPropBounciness;
        }
        decorate(hub, "spinner");
    }

    void buildDecoration(const TrackItem& item, const RoadFrame& f, const std::string& n) {
        float w = laid_[static_cast<size_t>(item.piece)].shape.width;
        float side = item.side != 0.f ? item.side : w * 0.5f + 3.f;
        std::string kind = itemKindName(item.kind);
        const int seed = item.piece * 31 + static_cast<int>(item.offset);
        GameObject* o = nullptr;
        switch (item.kind) {
            case ItemKind::Tree:
            case ItemKind::Pine:
            case ItemKind::Cactus:
                o = &prop(item.kind, capitalised(kind) + n, 7.f, seed);
                o->add<BoxCollider>(Vec3(0.8f, 5.f, 0.8f), Vec3(0, 2.5f, 0)).bounciness = kPropBounciness;
                break;
            case ItemKind::Rock:
                o = &prop(item.kind, "Rock" + n, 3.f, seed);
                o->add<BoxCollider>(Vec3(2.4f, 1.6f, 2.4f)).bounciness = kPropBounciness;
                break;
            case ItemKind::Balloon:
                o = &prop(item.kind, "Balloon" + n, 10.f, seed);
                break;
            case ItemKind::Cone: {
                MeshBuilder b;
                b.addCone(0.3f, 0.8f, 8);
                o = &visual("Cone" + n, b.build(), {materialOf(Color::hex(0xFF6D00), "stripes")});
                break;
            }
            case ItemKind::Flag:
                o = &visual("Flag" + n, flagMesh(),
                            {materialOf(Color::hex(0xEEEEEE)), materialOf(palette_.accent)});
                break;
            case ItemKind::Sign: {
                MeshBuilder b;
                b.addBox({0.2f, 3.f, 0.2f}, {-1.6f, 1.5f, 0});
                b.addBox({0.2f, 3.f, 0.2f}, {1.6f, 1.5f, 0});
                b.beginSubmesh();
                b.addBox({4.f, 1.8f, 0.15f}, {0, 3.4f, 0});
                o = &visual("Sign" + n, b.build(),
                            {materialOf(Color::hex(0x455A64)), materialOf(palette_.accent, "", 0.3f)});
                break;
            }
            case ItemKind::Cloud: {
                MeshBuilder b;
                b.addBall(4.f, 1);
                b.addBall(3.f, 1, glm::translate(Mat4(1.f), Vec3(4.f, -0.5f, 0.5f)));
                b.addBall(2.6f, 1, glm::translate(Mat4(1.f), Vec3(-3.8f, -0.8f, -0.4f)));
                o = &visual("Cloud" + n, b.build(), {materialOf(Color::hex(0xFFFFFF), "", 0.15f)});
                o->get<MeshRenderer>()->castShadows = false;
                break;
            }
            case ItemKind::Arrow: {
                o = &visual("Arrow" + n, chevronMesh(3.f), {materialOf(palette_.accent, "", 0.6f)});
                break;
            }
            default:
                return;
        }
        pose(*o, f, side, item.kind == ItemKind::Cloud ? -6.f : 0.f);
        decorate(*o, kind);
    }

    static std::string capitalised(std::string name) {
        if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    }

    // A prop of about `size` metres that stands round a track or floats by it, in the theme's own
    // colours; `seed` varies its shape.
    GameObject& prop(ItemKind kind, const std::string& name, float size, int seed) {
        switch (kind) {
            case ItemKind::Pine:
                return visual(name, snowyPineMesh(size, seed),
                              {materialOf(Color::hex(0x1F5A3A)), materialOf(Color::hex(0xF4F8FB))});
            case ItemKind::Cactus:
                return visual(name, cactusMesh(size * 0.7f, seed), {materialOf(Color::hex(0x5E8F3E))});
            case ItemKind::Rock:
                return visual(name, rockMesh(size, seed), {materialOf(rockColour())});
            case ItemKind::Balloon: {
                static const uint32_t kEnvelopes[] = {0xE53935, 0xFFB300, 0x43A047,
                                                      0x1E88E5, 0x8E24AA, 0xFF7043};
                GameObject& o =
                    visual(name, balloonMesh(size),
                           {materialOf(Color::hex(kEnvelopes[static_cast<uint32_t>(seed) % 6u]), "", 0.15f),
                            materialOf(Color::hex(0x6D4C41))});
                o.get<MeshRenderer>()->castShadows = false;
                return o;
            }
            case ItemKind::Cloud: {
                MeshBuilder b;
                b.addBall(size, 1);
                b.addBall(size * 0.7f, 1, glm::translate(Mat4(1.f), Vec3(size, -size * 0.2f, 0.3f)));
                b.addBall(size * 0.6f, 1, glm::translate(Mat4(1.f), Vec3(-size * 0.9f, -size * 0.3f, 0.f)));
                GameObject& o = visual(name, b.build(), {materialOf(Color::hex(0xFFFFFF), "", 0.2f)});
                o.get<MeshRenderer>()->castShadows = false;
                return o;
            }
            default:
                return visual(name, treeMesh(size, seed),
                              {materialOf(Color::hex(0x6D4C41)),
                               materialOf(treeColour(static_cast<float>(seed % 7) / 7.f))});
        }
    }

    float groundY() const { return spec_.startHeight - 0.02f; }

    // The ground and what stands on it, or the void in the sky; both with the props of the track's
    // scenery scattered round.
    void buildSurroundings() {
        Vec3 lo(1e9f), hi(-1e9f);
        for (const PathPoint& p : path_.points) {
            lo = glm::min(lo, p.position);
            hi = glm::max(hi, p.position);
        }
        Vec3 centre = (lo + hi) * 0.5f;
        Vec3 extent = hi - lo + Vec3(400.f, 0.f, 400.f);
        WorldExtent& world = root_.add<WorldExtent>();
        world.lowestSurface = sky_ ? lo.y : std::min(lo.y, groundY());
        world.boxMin = Vec2(centre.x - extent.x * 0.5f, centre.z - extent.z * 0.5f);
        world.boxMax = Vec2(centre.x + extent.x * 0.5f, centre.z + extent.z * 0.5f);
        Scatter random(spec_.name);
        if (!sky_) {
            GameObject& ground =
                visual("Ground", boxMesh({extent.x, 2.f, extent.z}, {0, -1.f, 0}),
                       {materialOf(palette_.ground, palette_.groundTexture, 0.f, Vec2(0.05f))});
            ground.transform().setPosition(Vec3(centre.x, groundY(), centre.z));
            auto& grass = ground.add<MeshCollider>(groundMesh(Vec2(extent.x, extent.z)));
            grass.friction = 0.7f;
            grass.surface = palette_.groundSurface;
            ground.get<MeshRenderer>()->castShadows = false;
            ground.get<MeshRenderer>()->ground = true;
            buildMounds(lo, hi, random);
            buildRoadside();
        } else {
            GameObject& v = zone("Void", "gameover", {extent.x + 600.f, 10.f, extent.z + 600.f});
            v.transform().setPosition(Vec3(centre.x, lo.y - 14.f, centre.z));
            decorate(v, "gameover");
        }
        scatter(lo, hi, random);
    }

    // A deterministic sequence from the track's name, so a level looks the same every time.
    struct Scatter {
        uint32_t seed = 2166136261u;
        explicit Scatter(const std::string& name) {
            for (char c : name) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
        }
        float next() {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>((seed >> 8) & 0xffff) / 65535.f;
        }
    };

    // The nearest point of the path to (x, z): its distance across the ground, and its height.
    std::pair<float, float> nearestPath(float x, float z) const {
        float clear = 1e9f, y = spec_.startHeight;
        for (const PathPoint& q : path_.points) {
            float d = glm::length(Vec2(q.position.x - x, q.position.z - z));
            if (d < clear) {
                clear = d;
                y = q.position.y;
            }
        }
        return {clear, y};
    }

    // Low mounds of the ground's own surface (dunes, drifts), clear of the road; props stand on them.
    void buildMounds(Vec3 lo, Vec3 hi, Scatter& random) {
        for (int i = 0; i < spec_.scenery.mounds; ++i) {
            const float radius = 12.f + random.next() * 18.f,
                        height = radius * (0.12f + random.next() * 0.12f);
            const Vec2 at(lo.x - 60.f + random.next() * (hi.x - lo.x + 120.f),
                          lo.z - 60.f + random.next() * (hi.z - lo.z + 120.f));
            if (nearestPath(at.x, at.y).first < radius + spec_.width * 0.5f + 6.f) continue;
            // Coarser than a hill to drive over: a low dune needs few faces to look round.
            MeshPtr mesh = moundMesh(radius, height, 14, 5);
            GameObject& m = visual("Mound", mesh,
                                   {materialOf(palette_.ground, palette_.groundTexture, 0.f, Vec2(0.05f))});
            m.transform().setPosition(Vec3(at.x, groundY() - 0.03f, at.y));
            m.get<MeshRenderer>()->castShadows = false;
            auto& c = m.add<MeshCollider>(mesh);
            c.friction = 0.7f;
            c.surface = palette_.groundSurface;
            mounds_.push_back({at, radius, height});
        }
    }

    float moundHeightAt(float x, float z) const {
        float y = 0.f;
        for (const Mound& m : mounds_) {
            const float r = glm::length(Vec2(x, z) - m.at);
            if (r < m.radius) y = std::max(y, m.height * 0.5f * (1.f + std::cos(3.14159265f * r / m.radius)));
        }
        return y;
    }

    // What lines the ground's road: lit posts or snow poles along both edges, a mesh (two draws) a
    // piece, standing on the ground however high the road runs.
    void buildRoadside() {
        const Roadside kind = spec_.scenery.roadside;
        if (kind == Roadside::None) return;
        const bool posts = kind == Roadside::Posts;
        const float spacing = posts ? 30.f : 24.f, above = posts ? 1.3f : 1.8f, thick = posts ? 0.16f : 0.1f;
        const float cap = posts ? 0.24f : 0.3f, head = posts ? 0.32f : thick * 1.2f;
        Material lamp = materialOf(Color::hex(0xFFD47A));
        lamp.unlit = true;
        const std::vector<Material> look =
            posts ? std::vector<Material>{materialOf(Color::hex(0x37474F)), lamp}
                  : std::vector<Material>{materialOf(Color::hex(0xFF6D00), "", 0.2f),
                                          materialOf(Color::hex(0x212121))};
        Material light = materialOf(Color{1.f, 0.78f, 0.45f, 0.5f}, "glow");
        light.unlit = true;
        light.added = true;
        for (const LaidPiece& lp : laid_) {
            if (lp.piece.type == PieceType::Gap || lp.piece.type == PieceType::Bridge) continue;
            MeshBuilder stands, pools;
            std::vector<std::pair<Vec3, float>> heads;  // the foot of each stand and its height
            for (float d = spacing * 0.5f; d < lp.piece.length; d += spacing) {
                const RoadFrame f = lp.frameAtMetres(d);
                for (float side : {-1.f, 1.f}) {
                    const Vec3 at = f.position + f.right * side * (lp.shape.width * 0.5f + 1.f);
                    const Vec3 foot(at.x, groundY(), at.z);
                    const float height = at.y + above - groundY();
                    stands.addBox({thick, height, thick}, foot + Vec3(0, height * 0.5f, 0));
                    heads.emplace_back(foot, height);
                    // A lit post throws a pool of light on the road beside it where the road lies
                    // on the ground (a raised road's would hang in the air past its edge).
                    if (posts && at.y - groundY() < 0.3f) addPool(pools, f, at - f.right * side * 1.3f);
                }
            }
            if (heads.empty()) continue;
            stands.beginSubmesh();
            for (const auto& [foot, height] : heads)
                stands.addBox({head, cap, head}, foot + Vec3(0, height + (posts ? cap : -cap) * 0.5f, 0));
            visual(posts ? "RoadsidePosts" : "RoadsidePoles", stands.build(), look)
                .get<MeshRenderer>()
                ->castShadows = false;
            if (!pools.empty())
                visual("RoadsideLight", pools.build(), {light}).get<MeshRenderer>()->castShadows = false;
        }
    }

    // A square of light lying just above the road round `centre`, its texture mapped once.
    static void addPool(MeshBuilder& b, const RoadFrame& f, Vec3 centre) {
        constexpr float kHalf = 2.5f, kLift = 0.04f;
        const Vec3 c = centre + f.up * kLift;
        uint32_t corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 uv(static_cast<float>(i == 1 || i == 2), static_cast<float>(i >= 2));
            corners[i] = b.vertex(
                c + f.right * (uv.x * 2.f - 1.f) * kHalf + f.forward * (uv.y * 2.f - 1.f) * kHalf, f.up, uv);
        }
        b.triangle(corners[0], corners[1], corners[2]);
        b.triangle(corners[0], corners[2], corners[3]);
    }

    // The scenery's props, scattered clear of the road: those of the ground on it (or on its
    // mounds), clouds and balloons in the air (under and beside a road in the sky).
    void scatter(Vec3 lo, Vec3 hi, Scatter& random) {
        const TrackScenery& scenery = spec_.scenery;
        for (int i = 0; i < scenery.count && !scenery.props.empty(); ++i) {
            Vec3 p(lo.x - 60.f + random.next() * (hi.x - lo.x + 120.f), 0.f,
                   lo.z - 60.f + random.next() * (hi.z - lo.z + 120.f));
            const auto [clear, nearY] = nearestPath(p.x, p.z);
            const size_t pick =
                std::min(static_cast<size_t>(random.next() * static_cast<float>(scenery.props.size())),
                         scenery.props.size() - 1);
            const ItemKind kind = scenery.props[pick];
            const float size = random.next();
            if (kind == ItemKind::Cloud || kind == ItemKind::Balloon) {
                const bool cloud = kind == ItemKind::Cloud;
                if (clear < spec_.width + (cloud ? 10.f : 15.f)) continue;
                const float y =
                    sky_ ? nearY + (cloud ? -12.f - random.next() * 25.f : -15.f + random.next() * 40.f)
                         : groundY() + 30.f + random.next() * 30.f;
                GameObject& c =
                    prop(kind, cloud ? "Cloud" : "Balloon", cloud ? 3.f + size * 4.f : 8.f + size * 5.f, i);
                c.transform().setPosition(Vec3(p.x, y, p.z));
                decorate(c, itemKindName(kind));
                continue;
            }
            if (clear < spec_.width * 0.5f + 8.f) continue;
            const bool rock = kind == ItemKind::Rock;
            GameObject& o = prop(kind, rock ? "Rock" : capitalised(itemKindName(kind)),
                                 rock ? 1.5f + size * 3.f : 5.f + size * 5.f, i);
            o.transform().setPosition(Vec3(p.x, groundY() + moundHeightAt(p.x, p.z), p.z));
            decorate(o, itemKindName(kind));
        }
    }

    Color treeColour(float t) const {
        if (spec_.theme == "desert") return t < 0.5f ? Color::hex(0x9E9D24) : Color::hex(0x827717);
        return t < 0.5f ? Color::hex(0x388E3C) : Color::hex(0x558B2F);
    }

    Color rockColour() const {
        if (spec_.theme == "desert") return Color::hex(0xC08552);
        if (spec_.theme == "snow") return Color::hex(0x8D9BA8);
        return Color::hex(0x9E9E9E);
    }

    struct Mound {
        Vec2 at;
        float radius, height;
    };

    GameObject& root_;
    Engine& e_;
    const TrackSpec& spec_;
    const TrackDecorator& decorate_;
    Palette palette_;
    bool sky_ = false;
    std::vector<LaidPiece> laid_;
    std::vector<Mound> mounds_;
    size_t finishIndex_ = 0;
    TrackPath path_;
};

}  // namespace

std::string trackDisplayName(const std::string& path) {
    size_t at = path.rfind("levels/");
    if (at != std::string::npos) return path.substr(at);
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string levelFilePath(const std::string& mode, int index) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", index + 1);
    return assetDir() + "/levels/" + mode + "/" + name;
}

std::vector<LaidRoad> layTrack(const TrackSpec& spec) {
    std::vector<LaidRoad> roads;
    for (const LaidPiece& lp : layOut(spec)) roads.push_back(lp);
    return roads;
}

void startTrackAt(GameObject& levelRoot, const TrackSpec& spec, int piece) {
    std::vector<LaidPiece> laid = layOut(spec);
    if (laid.empty()) return;
    auto at = static_cast<size_t>(std::clamp(piece, 0, static_cast<int>(laid.size()) - 1));
    while (at > 0 && laid[at].piece.type == PieceType::Gap) --at;
    RoadFrame f = laid[at].frameAtMetres(std::min(6.f, laid[at].piece.length * 0.3f));
    Vec3 position = f.position + f.up * 0.6f;
    for (GameObject* child : levelRoot.children())
        if (child->name() == "SpawnPoint")
            child->transform().setPositionAndRotation(position, glm::angleAxis(glm::radians(f.heading), kUp));
    auto* holder = levelRoot.get<TrackPathHolder>();
    if (!holder || holder->path.empty()) return;
    std::vector<PathPoint>& points = holder->path.points;
    size_t nearest = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (glm::length(points[i].position - position) < glm::length(points[nearest].position - position))
            nearest = i;
    points.erase(points.begin(), points.begin() + static_cast<long>(nearest > 0 ? nearest - 1 : 0));
}

TrackPath buildTrackFromSpec(GameObject& levelRoot, const TrackSpec& spec, const TrackDecorator& decorate) {
    Engine& e = levelRoot.engine();
    e.beginBuild();
    Builder b(levelRoot, spec, decorate);
    TrackPath path = b.build();
    e.endBuild();
    return path;
}

TrackPath buildTrack(GameObject& levelRoot, const std::string& path, const TrackDecorator& decorate,
                     std::string& error) {
    TrackSpec spec;
    if (!readTrackFile(path, trackDisplayName(path), spec, error)) return {};
    error.clear();
    return buildTrackFromSpec(levelRoot, spec, decorate);
}

}  // namespace sl
