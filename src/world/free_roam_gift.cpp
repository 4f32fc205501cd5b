#include "world/free_roam_gift.h"

#include "platform/physics/colliders.h"
#include "platform/render/mesh_builders.h"
#include "platform/render/particles.h"
#include "platform/render/render_components.h"

namespace sl {
namespace {

Material glow(Color c, float emission) {
    Material m;
    m.color = c;
    m.emission = emission;
    return m;
}

void buildGift(GameObject& root, const GiftBehaviour& behaviour) {
    Engine& e = root.engine();
    root.setTag("Gift");
    root.add<BoxCollider>(Vec3(kGiftTriggerSize), Vec3(0.f, kGiftTriggerSize * 0.5f, 0.f), true);
    if (behaviour.collect) behaviour.collect(root);

    GameObject& box = e.CreateObject("GiftBody", &root);
    box.transform().localPosition = {0.f, 1.6f, 0.f};
    if (behaviour.spin) behaviour.spin(box);
    MeshBuilder b;
    b.beginSubmesh();
    b.addBox({2.f, 2.f, 2.f});
    b.beginSubmesh();
    // The ribbon crosses every face; the bow sits on top.
    b.addBox({2.06f, 2.06f, 0.42f});
    b.addBox({0.42f, 2.06f, 2.06f});
    b.addBall(0.36f, 1, glm::translate(Mat4(1.f), Vec3(-0.3f, 1.2f, 0.f)));
    b.addBall(0.36f, 1, glm::translate(Mat4(1.f), Vec3(0.3f, 1.2f, 0.f)));
    box.add<MeshRenderer>().mesh = b.build();
    box.get<MeshRenderer>()->materials = {glow(Color::hex(0xE91E63), 0.35f),
                                          glow(Color::hex(0xFFD600), 0.6f)};

    GameObject& beam = e.CreateObject("GiftBeam", &root);
    beam.transform().localPosition = {0.f, 44.f, 0.f};  // from just above the box upwards
    // A bright core inside a wider coloured glow: it reads as a beam from across the map.
    MeshBuilder rays;
    rays.beginSubmesh();
    rays.addCylinder(0.6f, 80.f, 10);
    rays.beginSubmesh();
    rays.addCylinder(1.3f, 80.f, 12);
    auto& light = beam.add<MeshRenderer>();
    light.mesh = rays.build();
    light.materials = {glow(Color::hex(0xFFFDE7), 2.f), glow(Color::hex(0xFF4081, 0.45f), 1.2f)};
    light.castShadows = false;

    // Sparks of light rising up the beam from the box, and a few drifting out round it.
    ParticleEmitter& motes = root.add<ParticleEmitter>();
    motes.look = ParticleLook::Glow;
    motes.reserve(160);
    GameObject& source = e.CreateObject("GiftMotes", &root);
    source.transform().localPosition = {0.f, 2.8f, 0.f};
    ParticleStream& rise = source.add<ParticleStream>();
    rise.into = Ref<ParticleEmitter>(motes);
    rise.rate = 36.f;
    rise.spawn.velocity = {0.f, 6.f, 0.f};
    rise.spawn.life = 2.4f;
    rise.spawn.size = 0.55f;
    rise.spawn.endSize = 0.2f;
    rise.spawn.drag = 0.3f;
    rise.spawn.gravity = -1.f;
    rise.spawn.color = {1.f, 0.86f, 0.45f, 1.f};
    rise.positionJitter = {0.9f, 0.4f, 0.9f};
    rise.velocityJitter = {0.7f, 2.5f, 0.7f};
    rise.lifeJitter = 0.3f;
    rise.inherit = 0.f;

    GameObject& ring = e.CreateObject("GiftRing", &root);
    ring.transform().localPosition = {0.f, 0.08f, 0.f};
    auto& halo = ring.add<MeshRenderer>(cylinderMesh(3.2f, 0.06f, 24), glow(Color::hex(0xFFD600), 1.f));
    halo.castShadows = false;

    GameObject& lamp = e.CreateObject("GiftLight", &root);
    lamp.transform().localPosition = {0.f, 4.f, 0.f};
    Light& l = lamp.add<Light>();
    l.type = Light::Type::Point;
    l.color = Color::hex(0xFFE082);
    l.intensity = 2.f;
    l.range = 14.f;
}

}  // namespace

Prefab giftBoxTemplate(const GiftBehaviour& behaviour) {
    return Prefab{"GiftBox", [behaviour](GameObject& root) { buildGift(root, behaviour); }};
}

}  // namespace sl
