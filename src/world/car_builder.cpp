#include "world/car_builder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/mesh_builders.h"
#include "world/car_effects.h"
#include "world/car_sound.h"
#include "world/json_fields.h"

namespace sl {
namespace {

// The body's material slots, in submesh order.
enum Slot { kPaint, kAccent, kGlass, kTrim, kHeadlight, kTaillight, kSlotCount };
const char* const kSlotNames[kSlotCount] = {"paint", "accent", "glass", "trim", "headlight", "taillight"};

struct CarPart {
    std::string shape;  // "profile", "box", "wedge", "cylinder"
    int slot = kPaint;
    std::vector<Vec2> points;  // profile outline (y, z)
    float width = 1.f;
    Vec3 size{1.f}, at{0.f};
    float pitch = 0.f;  // degrees about X
    float radius = 0.2f;
    float length = 1.f;
};

struct CarSpec {
    std::string name;
    float mass = 1200.f;
    Color paint, accent, rim;
    float frontZ = -1.3f, rearZ = 1.25f, track = 0.8f, radius = 0.36f, tyreWidth = 0.28f, mount = 0.62f;
    VehicleSetup setup;
    float cameraDistance = 7.f, cameraHeight = 2.6f;
    Vec3 colliderSize{1.8f, 0.8f, 4.f}, colliderCenter{0.f, 0.75f, 0.f};
    float centerOfMassY = 0.4f;
    std::vector<CarPart> parts;
    Vec3 exhaust{0.f, 0.45f, 2.f};
};

bool readPart(JsonFields& f, const nlohmann::json& j, const std::string& at, CarPart& p) {
    if (!f.onlyKnown(j, at,
                     {"shape", "material", "width", "size", "at", "pitch", "radius", "length", "points"}))
        return false;
    p.shape = f.requiredText(j, at, "shape");
    std::string material = f.text(j, at, "material", "paint");
    auto slot = std::find(std::begin(kSlotNames), std::end(kSlotNames), material);
    if (slot == std::end(kSlotNames))
        return f.fail(JsonFields::join(at, "material"), "unknown material \"" + material + "\"");
    p.slot = static_cast<int>(slot - std::begin(kSlotNames));
    p.width = f.number(j, at, "width", 1.f);
    p.size = f.vec3(j, at, "size", Vec3(1.f));
    p.at = f.vec3(j, at, "at", Vec3(0.f));
    p.pitch = f.number(j, at, "pitch", 0.f);
    p.radius = f.number(j, at, "radius", 0.2f);
    p.length = f.number(j, at, "length", 1.f);
    if (p.shape == "profile") {
        const auto& pts = f.array(j, at, "points", true);
        std::string pat = JsonFields::join(at, "points");
        for (size_t i = 0; i < pts.size(); ++i) {
            if (!pts[i].is_array() || pts[i].size() != 2 || !pts[i][0].is_number() || !pts[i][1].is_number())
                return f.fail(JsonFields::index(pat, i), "expected two numbers [y, z]");
            p.points.emplace_back(pts[i][0].get<float>(), pts[i][1].get<float>());
        }
        if (f.ok() && p.points.size() < 3) return f.fail(pat, "needs at least three points");
    } else if (p.shape != "box" && p.shape != "wedge" && p.shape != "cylinder") {
        return f.fail(JsonFields::join(at, "shape"), "unknown shape \"" + p.shape + "\"");
    }
    return f.ok();
}

bool readCar(JsonFields& f, const nlohmann::json& j, const std::string& at, CarSpec& c) {
    if (!j.is_object()) return f.fail(at, "expected an object");
    if (!f.onlyKnown(j, at,
                     {"name", "mass", "paint", "accent", "rim", "wheels", "handling", "camera", "collider",
                      "centerOfMassY", "exhaust", "parts"}))
        return false;
    c.name = f.requiredText(j, at, "name");
    c.mass = f.number(j, at, "mass", 1200.f);
    c.paint = f.color(j, at, "paint", Color::hex(0xE53935));
    c.accent = f.color(j, at, "accent", Color::hex(0xFAFAFA));
    c.rim = f.color(j, at, "rim", Color::hex(0xB0BEC5));
    if (j.contains("wheels")) {
        const auto& w = j["wheels"];
        std::string wat = JsonFields::join(at, "wheels");
        f.onlyKnown(w, wat, {"front", "rear", "track", "radius", "width", "mount"});
        c.frontZ = f.number(w, wat, "front", c.frontZ);
        c.rearZ = f.number(w, wat, "rear", c.rearZ);
        c.track = f.number(w, wat, "track", c.track);
        c.radius = f.number(w, wat, "radius", c.radius);
        c.tyreWidth = f.number(w, wat, "width", c.tyreWidth);
        c.mount = f.number(w, wat, "mount", c.mount);
    }
    if (j.contains("handling")) {
        const auto& h = j["handling"];
        std::string hat = JsonFields::join(at, "handling");
        VehicleSetup& s = c.setup;
        f.onlyKnown(h, hat,
                    {"frontGrip", "rearGrip", "stiffness", "compressionDamping", "reboundDamping",
                     "suspension", "travel", "rollInfluence", "downforce", "acceleration", "righting"});
        s.frontGrip = f.number(h, hat, "frontGrip", s.frontGrip);
        s.rearGrip = f.number(h, hat, "rearGrip", s.rearGrip);
        s.stiffness = f.number(h, hat, "stiffness", s.stiffness);
        s.compressionDamping = f.number(h, hat, "compressionDamping", s.compressionDamping);
        s.reboundDamping = f.number(h, hat, "reboundDamping", s.reboundDamping);
        s.suspensionRest = f.number(h, hat, "suspension", s.suspensionRest);
        s.suspensionTravel = f.number(h, hat, "travel", s.suspensionTravel);
        s.rollInfluence = f.number(h, hat, "rollInfluence", s.rollInfluence);
        s.downforce = f.number(h, hat, "downforce", s.downforce);
        s.accelerationScale = f.number(h, hat, "acceleration", s.accelerationScale);
        s.righting = f.number(h, hat, "righting", s.righting);
    }
    if (j.contains("camera")) {
        std::string cat = JsonFields::join(at, "camera");
        f.onlyKnown(j["camera"], cat, {"distance", "height"});
        c.cameraDistance = f.number(j["camera"], cat, "distance", c.cameraDistance);
        c.cameraHeight = f.number(j["camera"], cat, "height", c.cameraHeight);
    }
    if (j.contains("collider")) {
        std::string cat = JsonFields::join(at, "collider");
        f.onlyKnown(j["collider"], cat, {"size", "center"});
        c.colliderSize = f.vec3(j["collider"], cat, "size", c.colliderSize);
        c.colliderCenter = f.vec3(j["collider"], cat, "center", c.colliderCenter);
    }
    c.centerOfMassY = f.number(j, at, "centerOfMassY", c.centerOfMassY);
    c.exhaust = f.vec3(j, at, "exhaust", c.exhaust);
    const auto& parts = f.array(j, at, "parts", true);
    for (size_t i = 0; i < parts.size() && f.ok(); ++i) {
        CarPart p;
        if (!parts[i].is_object())
            return f.fail(JsonFields::index(JsonFields::join(at, "parts"), i), "expected an object");
        readPart(f, parts[i], JsonFields::index(JsonFields::join(at, "parts"), i), p);
        c.parts.push_back(std::move(p));
    }
    for (float side : {-1.f, 1.f})
        for (bool front : {true, false})
            c.setup.wheels.push_back(
                {{side * c.track, c.mount, front ? c.frontZ : c.rearZ}, c.radius, front});
    return f.ok();
}

struct CarCatalogue {
    std::vector<CarSpec> cars;
    std::string error;
};

bool readCatalogue(const std::string& path, const std::string& shownName, CarCatalogue& out) {
    JsonFields f(shownName);
    nlohmann::json root;
    if (f.load(path, root)) {
        f.onlyKnown(root, "", {"cars"});
        const auto& cars = f.array(root, "", "cars", true);
        for (size_t i = 0; i < cars.size() && f.ok(); ++i) {
            CarSpec c;
            readCar(f, cars[i], JsonFields::index("cars", i), c);
            out.cars.push_back(std::move(c));
        }
        if (f.ok() && out.cars.empty()) f.fail("cars", "the game needs at least one car");
    }
    out.error = f.error();
    return f.ok();
}

// The car file is read once per process: it is game data that never changes while running.
const CarCatalogue& catalogue() {
    static CarCatalogue loaded;
    static std::once_flag once;
    std::call_once(once, [] { readCatalogue(assetDir() + "/cars/cars.json", "cars/cars.json", loaded); });
    return loaded;
}

Material makeMaterial(Color c, float emission = 0.f) {
    Material m;
    m.color = c;
    m.emission = emission;
    return m;
}

MeshPtr bodyMesh(const CarSpec& c) {
    MeshBuilder b;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slot > 0) b.beginSubmesh();
        for (const CarPart& p : c.parts) {
            if (p.slot != slot) continue;
            Mat4 place =
                glm::translate(Mat4(1.f), p.at) * glm::rotate(Mat4(1.f), glm::radians(p.pitch), kRight);
            if (p.shape == "profile") {
                b.addProfile(p.points, p.width, place);
            } else if (p.shape == "box") {
                b.addBox(p.size, Vec3(0.f), place);
            } else if (p.shape == "wedge") {
                b.addWedge(p.size, Vec3(0.f), place);
            } else if (p.shape == "cylinder") {
                // Along the car's length (exhausts, bars), unless pitched.
                b.addCylinder(p.radius, p.length, 8,
                              place * glm::rotate(Mat4(1.f), glm::radians(90.f), kRight));
            }
        }
    }
    return b.build(true);
}

MeshPtr wheelMesh(float radius, float width) {
    MeshBuilder b;
    Mat4 axle = glm::rotate(Mat4(1.f), glm::radians(90.f), Vec3(0, 0, 1));
    b.addCylinder(radius, width, 12, axle);
    b.beginSubmesh();
    b.addCylinder(radius * 0.6f, width * 1.04f, 6, axle);
    // Three spokes across the rim, standing out of the tyre's sides, so that a turning wheel shows.
    for (int i = 0; i < 3; ++i)
        b.addBox({width * 1.08f, radius * 1.64f, radius * 0.2f}, Vec3(0.f),
                 glm::rotate(Mat4(1.f), glm::radians(60.f * static_cast<float>(i)), kRight));
    return b.build(true);
}

CarSpec fallbackCar(int index) {
    CarSpec c;
    c.name = "Car " + std::to_string(index + 1);
    c.paint = Color::hex(0xE53935);
    CarPart body;
    body.shape = "box";
    body.size = {1.8f, 0.7f, 4.f};
    body.at = {0.f, 0.7f, 0.f};
    c.parts.push_back(body);
    for (float side : {-1.f, 1.f})
        for (bool front : {true, false})
            c.setup.wheels.push_back(
                {{side * c.track, c.mount, front ? c.frontZ : c.rearZ}, c.radius, front});
    return c;
}

}  // namespace

void CarBody::paint(size_t section, Color color) {
    if (section >= paintSections.size()) return;
    for (auto& r : paintSections[section].renderers)
        if (MeshRenderer* m = r.get())
            for (int n : paintSections[section].materialNumbers)
                m->material(static_cast<size_t>(n)).color = color;
}

int carCount() {
    const CarCatalogue& cat = catalogue();
    return cat.error.empty() ? static_cast<int>(cat.cars.size()) : 1;
}

std::string carDisplayName(int index) {
    const CarCatalogue& cat = catalogue();
    if (index < 0 || index >= static_cast<int>(cat.cars.size())) return {};
    return cat.cars[static_cast<size_t>(index)].name;
}

bool validateCarFile(const std::string& path, std::string& error) {
    CarCatalogue c;
    bool ok = readCatalogue(path, path, c);
    error = c.error;
    return ok;
}

bool buildCar(GameObject& root, int index, CarBuildMode mode, std::string* error) {
    const CarCatalogue& cat = catalogue();
    int valid = std::clamp(index, 0, carCount() - 1);
    if (valid != index) log::warn("car index ", index, " is out of range; building car ", valid);
    bool ok = cat.error.empty();
    if (!ok) {
        log::error(cat.error);
        if (error) *error = cat.error;
    }
    const CarSpec spec = ok ? cat.cars[static_cast<size_t>(valid)] : fallbackCar(valid);
    Engine& e = root.engine();

    GameObject& bodyObject = e.CreateObject("Body", &root);
    auto& body = bodyObject.add<MeshRenderer>();
    body.mesh = bodyMesh(spec);
    body.materials = {makeMaterial(spec.paint),
                      makeMaterial(spec.accent),
                      makeMaterial(Color::hex(0x1C2A3A)),
                      makeMaterial(Color::hex(0x202124)),
                      makeMaterial(Color::hex(0xFFF6D5), 1.2f),
                      makeMaterial(Color::hex(0xFF1744), 0.8f)};
    body.materials[kGlass].color.a = 0.9f;

    CarBody& car = root.add<CarBody>();
    car.carIndex = valid;
    car.carName = spec.name;
    car.bodyRenderer = Ref<MeshRenderer>(body);
    car.paintSections.push_back({{Ref<MeshRenderer>(body)}, {kPaint}});
    car.paintSections.push_back({{Ref<MeshRenderer>(body)}, {kAccent}});
    PaintSection rims;

    MeshPtr wheel = wheelMesh(spec.radius, spec.tyreWidth);
    std::vector<Ref<GameObject>> wheelObjects;
    const char* names[4] = {"WheelFL", "WheelRL", "WheelFR", "WheelRR"};
    for (size_t i = 0; i < spec.setup.wheels.size(); ++i) {
        const WheelSetup& w = spec.setup.wheels[i];
        GameObject& wo = e.CreateObject(i < 4 ? names[i] : "Wheel" + std::to_string(i), &root);
        // At rest the suspension is pressed in by about a quarter of its length.
        wo.transform().localPosition = w.position - Vec3(0, spec.setup.suspensionRest * 0.75f, 0);
        auto& r = wo.add<MeshRenderer>(wheel, makeMaterial(Color::hex(0x1A1A1A)));
        r.materials.push_back(makeMaterial(spec.rim));
        rims.renderers.emplace_back(r);
        wheelObjects.emplace_back(wo);
    }
    rims.materialNumbers = {1};
    car.paintSections.push_back(std::move(rims));

    if (mode == CarBuildMode::Showroom) return ok;

    root.setTag("Player");
    auto& rb = root.add<RigidBody>();
    rb.mass = spec.mass;
    rb.layer = CollisionLayer::Car;
    rb.centerOfMass = Vec3(0.f, spec.centerOfMassY, 0.f);
    auto& collider = root.add<BoxCollider>(spec.colliderSize, spec.colliderCenter);
    collider.friction = 0.4f;
    collider.bounciness = 0.6f;  // times a prop's 0.5: a crash throws the car back a little
    auto& vc = root.add<VehicleController>();
    vc.setup = spec.setup;
    vc.wheelObjects = std::move(wheelObjects);
    vc.setTopSpeed(100.f);
    vc.setEngineTorque(20000.f);
    vc.setMaxSteeringAngle(32.f);
    auto& cam = root.add<VehicleCameraConfig>();
    cam.chaseDistance = spec.cameraDistance;
    for (const char* clip : {"engine", "engine_high", "skid", "thud", "crash", "splash", "whoosh"})
        root.add<AudioSource>(clip);
    root.add<CarSound>();

    // The nitro flame: a short bright core at the exhaust, and a stream of flame that cools from
    // blue-white to orange as it streams back.
    GameObject& flame = e.CreateObject("NosPartical", &root);
    flame.transform().localPosition = spec.exhaust;
    MeshBuilder fb;
    fb.addCone(0.17f, 0.55f, 7, glm::rotate(Mat4(1.f), glm::radians(90.f), kRight));
    fb.beginSubmesh();
    fb.addCone(0.1f, 0.4f, 6, glm::rotate(Mat4(1.f), glm::radians(90.f), kRight));
    auto& fr = flame.add<MeshRenderer>(fb.build(true), makeMaterial(Color::hex(0x40C4FF), 2.f));
    fr.materials.push_back(makeMaterial(Color::hex(0xFFFFFF), 3.f));
    fr.materials[0].unlit = fr.materials[1].unlit = true;
    fr.castShadows = false;
    ParticleStream& stream = flame.add<ParticleStream>();
    stream.rate = 110.f;
    stream.spawn.position = {0.f, 0.f, 0.2f};
    stream.spawn.velocity = {0.f, 0.f, 9.f};  // backwards, out of the exhaust
    stream.spawn.life = 0.3f;
    stream.spawn.size = 0.65f;
    stream.spawn.endSize = 0.2f;
    stream.spawn.drag = 2.5f;
    stream.spawn.gravity = -1.f;
    // Dim each: where many overlap at the nozzle they add up to white-hot.
    stream.spawn.color = {0.16f, 0.34f, 0.8f, 1.f};
    stream.positionJitter = {0.06f, 0.06f, 0.05f};
    stream.velocityJitter = {0.7f, 0.7f, 1.5f};
    stream.lifeJitter = 0.3f;
    flame.SetActive(false);
    root.add<CarEffects>().setUp(&stream);
    return ok;
}

}  // namespace sl
