#include "world/free_roam_map_file.h"

#include <cmath>

#include "platform/engine/log.h"
#include "world/car_builder.h"
#include "world/json_fields.h"

namespace sl {
namespace {

using nlohmann::json;

Vec2 vec2(JsonFields& f, const json& o, const std::string& at, const char* key, Vec2 fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        f.fail(JsonFields::join(at, key), "expected two numbers [x, z]");
        return fallback;
    }
    return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
}

bool expectObject(JsonFields& f, const json& j, const std::string& at) {
    if (j.is_object()) return true;
    return f.fail(at, "expected an object");
}

// A size or distance that must be positive and sane.
void checkRange(JsonFields& f, const std::string& at, float value, float lo, float hi, const char* unit) {
    if (f.ok() && !(value >= lo && value <= hi))
        f.fail(at, "expected " + std::to_string(static_cast<int>(lo)) + " to " +
                       std::to_string(static_cast<int>(hi)) + " " + unit);
}

MapPose readPose(JsonFields& f, const json& j, const std::string& at, const char* key, bool required) {
    MapPose p;
    auto it = j.find(key);
    std::string here = JsonFields::join(at, key);
    if (it == j.end()) {
        if (required) f.fail(here, "is missing");
        return p;
    }
    if (!expectObject(f, *it, here)) return p;
    f.onlyKnown(*it, here, {"position", "heading"});
    auto pos = it->find("position");
    if (pos == it->end()) f.fail(JsonFields::join(here, "position"), "is missing");
    p.position = f.vec3(*it, here, "position", Vec3(0.f));
    p.heading = f.number(*it, here, "heading", 0.f);
    return p;
}

MapRoadPiece readPiece(JsonFields& f, const json& j, const std::string& at) {
    MapRoadPiece p;
    if (!expectObject(f, j, at)) return p;
    f.onlyKnown(j, at, {"length", "turn", "rise", "bank", "gap", "profile", "speed"});
    p.length = f.requiredNumber(j, at, "length");
    checkRange(f, JsonFields::join(at, "length"), p.length, 1.f, 2000.f, "metres");
    p.turn = f.number(j, at, "turn", 0.f);
    if (f.ok() && std::abs(p.turn) > 360.f)
        f.fail(JsonFields::join(at, "turn"), "expected -360 to 360 degrees");
    p.rise = f.number(j, at, "rise", 0.f);
    p.bank = f.number(j, at, "bank", 0.f);
    if (f.ok() && std::abs(p.bank) >= 75.f)
        f.fail(JsonFields::join(at, "bank"), "expected less than 75 degrees");
    p.gap = f.flag(j, at, "gap", false);
    std::string profile = f.text(j, at, "profile", "smooth");
    if (profile == "kicker")
        p.profile = MapRiseProfile::Kicker;
    else if (profile == "landing")
        p.profile = MapRiseProfile::Landing;
    else if (profile != "smooth")
        f.fail(JsonFields::join(at, "profile"), "expected \"smooth\", \"kicker\" or \"landing\"");
    p.speed = f.number(j, at, "speed", 0.f);
    return p;
}

MapRoad readRoad(JsonFields& f, const json& j, const std::string& at) {
    MapRoad r;
    if (!expectObject(f, j, at)) return r;
    f.onlyKnown(j, at, {"name", "start", "width", "pieces"});
    r.name = f.requiredText(j, at, "name");
    r.start = readPose(f, j, at, "start", true);
    r.width = f.number(j, at, "width", 12.f);
    checkRange(f, JsonFields::join(at, "width"), r.width, 3.f, 40.f, "metres");
    const json& pieces = f.array(j, at, "pieces", true);
    for (size_t i = 0; i < pieces.size() && f.ok(); ++i)
        r.pieces.push_back(readPiece(f, pieces[i], JsonFields::index(JsonFields::join(at, "pieces"), i)));
    if (f.ok() && r.pieces.empty()) f.fail(JsonFields::join(at, "pieces"), "a road needs at least one piece");
    return r;
}

template <class T, class Read>
void readList(JsonFields& f, const json& root, const char* key, bool required, std::vector<T>& out,
              Read read) {
    const json& list = f.array(root, "", key, required);
    for (size_t i = 0; i < list.size() && f.ok(); ++i) {
        std::string at = JsonFields::index(key, i);
        if (expectObject(f, list[i], at)) out.push_back(read(list[i], at));
    }
}

bool parseRoot(JsonFields& f, const json& root, MapSpec& out) {
    f.onlyKnown(root, "",
                {"name", "ground", "spawn", "route", "roads", "ramps", "hills", "water", "halfPipes", "gifts",
                 "trees", "rocks"});
    out.name = f.text(root, "", "name", "");
    out.ground = vec2(f, root, "", "ground", out.ground);
    checkRange(f, "ground", std::min(out.ground.x, out.ground.y), 50.f, 5000.f, "metres");
    out.spawn = readPose(f, root, "", "spawn", true);
    readList(f, root, "roads", true, out.roads,
             [&](const json& j, const std::string& at) { return readRoad(f, j, at); });
    readList(f, root, "ramps", false, out.ramps, [&](const json& j, const std::string& at) {
        MapRamp r;
        f.onlyKnown(j, at, {"position", "heading", "size"});
        r.pose.position = f.vec3(j, at, "position", Vec3(0.f));
        r.pose.heading = f.number(j, at, "heading", 0.f);
        r.size = f.vec3(j, at, "size", r.size);
        if (f.ok() && (r.size.x <= 0.f || r.size.y <= 0.f || r.size.z <= 0.f))
            f.fail(JsonFields::join(at, "size"), "expected a positive width, height and length");
        return r;
    });
    readList(f, root, "hills", false, out.hills, [&](const json& j, const std::string& at) {
        MapHill h;
        f.onlyKnown(j, at, {"position", "radius", "height"});
        h.position = f.vec3(j, at, "position", Vec3(0.f));
        h.radius = f.requiredNumber(j, at, "radius");
        checkRange(f, JsonFields::join(at, "radius"), h.radius, 5.f, 1000.f, "metres");
        h.height = f.requiredNumber(j, at, "height");
        // Steeper than about 35 degrees the car cannot climb it.
        if (f.ok() && !(h.height > 0.f && h.height <= h.radius * 0.45f))
            f.fail(JsonFields::join(at, "height"), "expected more than 0 and at most 0.45 x the radius");
        return h;
    });
    readList(f, root, "water", false, out.water, [&](const json& j, const std::string& at) {
        MapWater w;
        f.onlyKnown(j, at, {"position", "heading", "size", "rescue"});
        w.pose.position = f.vec3(j, at, "position", Vec3(0.f));
        w.pose.heading = f.number(j, at, "heading", 0.f);
        w.size = vec2(f, j, at, "size", w.size);
        w.rescue = readPose(f, j, at, "rescue", true);
        return w;
    });
    readList(f, root, "halfPipes", false, out.halfPipes, [&](const json& j, const std::string& at) {
        MapHalfPipe h;
        f.onlyKnown(j, at, {"position", "heading", "width", "radius", "floor"});
        h.pose.position = f.vec3(j, at, "position", Vec3(0.f));
        h.pose.heading = f.number(j, at, "heading", 0.f);
        h.width = f.number(j, at, "width", h.width);
        checkRange(f, JsonFields::join(at, "width"), h.width, 4.f, 200.f, "metres");
        h.radius = f.number(j, at, "radius", h.radius);
        checkRange(f, JsonFields::join(at, "radius"), h.radius, 3.f, 40.f, "metres");
        h.floor = f.number(j, at, "floor", h.floor);
        checkRange(f, JsonFields::join(at, "floor"), h.floor, 0.f, 200.f, "metres");
        return h;
    });
    readList(f, root, "gifts", true, out.gifts, [&](const json& j, const std::string& at) {
        MapPose p;
        f.onlyKnown(j, at, {"position", "heading"});
        p.position = f.vec3(j, at, "position", Vec3(0.f));
        p.heading = f.number(j, at, "heading", 0.f);
        return p;
    });
    if (f.ok() && out.gifts.size() < 3) f.fail("gifts", "expected at least three gift places");
    out.trees = f.integer(root, "", "trees", 0);
    out.rocks = f.integer(root, "", "rocks", 0);
    if (f.ok() && (out.trees < 0 || out.trees > 2000)) f.fail("trees", "expected 0 to 2000");
    if (f.ok() && (out.rocks < 0 || out.rocks > 2000)) f.fail("rocks", "expected 0 to 2000");
    out.route = f.text(root, "", "route", "");
    if (f.ok() && !out.route.empty()) {
        bool found = false;
        for (const MapRoad& r : out.roads) found = found || r.name == out.route;
        if (!found) f.fail("route", "there is no road named \"" + out.route + "\"");
    }
    return f.ok();
}

// What the scene stands on when the map file cannot be read: open grass with the start and three
// gift places, so free roam still works.
MapSpec fallbackMap() {
    MapSpec m;
    m.name = "Fallback";
    m.ground = Vec2(600.f, 600.f);
    m.spawn.position = Vec3(0.f, 0.6f, 0.f);
    m.gifts = {
        {Vec3(-150.f, 0.f, -150.f), 0.f}, {Vec3(150.f, 0.f, -150.f), 0.f}, {Vec3(0.f, 0.f, 150.f), 0.f}};
    return m;
}

}  // namespace

bool parseMap(const std::string& text, const std::string& shownName, MapSpec& out, std::string& error) {
    JsonFields f(shownName);
    json root;
    if (f.parse(text, root)) parseRoot(f, root, out);
    error = f.error();
    return f.ok();
}

bool readMapFile(const std::string& path, const std::string& shownName, MapSpec& out, std::string& error) {
    JsonFields f(shownName);
    json root;
    if (f.load(path, root)) parseRoot(f, root, out);
    error = f.error();
    return f.ok();
}

std::string freeRoamMapPath() {
    return assetDir() + "/maps/freeroam.json";
}

MapSpec loadFreeRoamMap() {
    MapSpec spec;
    std::string error;
    if (readMapFile(freeRoamMapPath(), "maps/freeroam.json", spec, error)) return spec;
    log::error(error);
    return fallbackMap();
}

}  // namespace sl
