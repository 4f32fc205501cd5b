#include "scenes/showroom.h"

#include <string>

#include "platform/render/mesh_builders.h"
#include "platform/render/render_components.h"
#include "scenes/menu_kit.h"

namespace sl::showroom {
namespace {

constexpr float kStandRadius = 3.f;  // the turntable's base
constexpr float kWallZ = -12.f;      // the backdrop's face

// A box lit by a pool of light of `pool` metres centred on `centre` (metres from the middle of the
// face it shows on, along that face's texture axes: menu_kit's boxes map each face 0..1 once, and
// `face` is the size of that face). Round the pool the box keeps the pool's edge brightness.
MeshRenderer& spotlitBox(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, Color color,
                         Vec2 face, Vec2 pool, Vec2 centre) {
    MeshRenderer& r = menu_kit::box(parent, name, position, size, color);
    Material& m = r.material();
    m.texture = "spotlight";
    m.textureScale = face / pool;
    m.textureOffset = Vec2(0.5f) - (Vec2(0.5f) + centre / face) * m.textureScale;
    r.castShadows = false;
    return r;
}

MeshRenderer& glowBox(GameObject& parent, const std::string& name, Vec3 position, Vec3 size, Color color) {
    MeshRenderer& r = menu_kit::box(parent, name, position, size, color);
    r.material().unlit = true;
    r.castShadows = false;
    return r;
}

// The floor, dark but for the pool of light round the stand; the pool's edge meets the floor in
// the same colour.
void buildFloor(GameObject& room) {
    // The top face's texture runs along x and against z.
    spotlitBox(room, "Floor", {0.f, -0.05f, 0.f}, {120.f, 0.1f, 90.f}, Color::hex(0x5C6478), {120.f, 90.f},
               {22.f, 22.f}, {0.f, 0.f});
}

// The backdrop: a dark wall with a wash of light behind the car, light panels standing along it
// and a strip of light where it meets the floor.
void buildBackdrop(GameObject& room) {
    // The front face's texture runs up and against x; the wash is centred behind the car, low.
    spotlitBox(room, "BackWall", {0.f, 7.f, kWallZ - 0.2f}, {120.f, 14.f, 0.4f}, Color::hex(0x4A5470),
               {14.f, 120.f}, {12.f, 40.f}, {-4.f, 0.f});
    // The panels keep below the title's row, in pairs either side of the car.
    const Color panel = Color::hex(0xB8CCEE);
    const float xs[] = {-17.f, -15.5f, -8.5f, -7.f, 7.f, 8.5f, 15.5f, 17.f};
    for (int i = 0; i < 8; ++i)
        glowBox(room, "LightPanel" + std::to_string(i), {xs[i], 2.6f, kWallZ + 0.06f}, {0.5f, 3.6f, 0.06f},
                panel);
    glowBox(room, "FloorStrip", {0.f, 0.03f, kWallZ + 0.05f}, {120.f, 0.06f, 0.08f}, Color::hex(0x4FC3F7));
    glowBox(room, "TopStrip", {0.f, 8.6f, kWallZ + 0.05f}, {120.f, 0.08f, 0.08f}, Color::hex(0x8FA8D8));
}

// The turntable: a dark base, a ring of light and a brushed top, one mesh moved with the car.
MeshPtr turntableMesh() {
    MeshBuilder b;
    auto at = [](float y) { return glm::translate(Mat4(1.f), Vec3(0.f, y - kStandTop, 0.f)); };
    b.addCylinder(kStandRadius, 0.1f, 48, at(0.05f));
    b.beginSubmesh();
    b.addCylinder(kStandRadius - 0.08f, 0.045f, 48, at(0.1225f));
    b.beginSubmesh();
    b.addCylinder(kStandRadius - 0.2f, 0.055f, 48, at(0.1725f));
    return b.build();
}

void buildLight(Engine& e, GameObject& room) {
    GameObject& sun = e.CreateObject("KeyLight", &room);
    sun.transform().localRotation = eulerDegrees(-68.f, -30.f, 0.f);
    Light& key = sun.add<Light>();
    key.intensity = 1.f;
    key.color = Color::hex(0xFFF4E8);
}

}  // namespace

Stand build(Engine& e) {
    e.renderSettings().skybox = "dusk";
    e.renderSettings().ambient = Color{0.34f, 0.37f, 0.46f, 1.f};
    GameObject& room = e.CreateObject("Showroom");
    buildFloor(room);
    buildBackdrop(room);
    buildLight(e, room);

    // The mover sits on the stand's top: the garage's slider sets only its position along z.
    GameObject& top = e.CreateObject("StandTop", &room);
    top.transform().localPosition = {0.f, kStandTop, 0.f};
    Stand s;
    s.mover = &e.CreateObject("CarParentMover", &top);
    Material base, ring, face;
    base.color = Color::hex(0x1B1E26);
    ring.color = Color::hex(0x4FC3F7);
    ring.unlit = true;
    face.color = Color::hex(0x5E6679);
    e.CreateObject("Turntable", s.mover).add<MeshRenderer>(turntableMesh(), base).materials = {base, ring,
                                                                                               face};
    s.parent = &e.CreateObject("CarParent", s.mover);
    return s;
}

}  // namespace sl::showroom
