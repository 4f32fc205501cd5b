#include "world/car_effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/vehicle_controller.h"

namespace sl {
namespace {

// How many particles a car may have alive at once, by look.
constexpr size_t kPuffs = 320, kSparks = 96, kMarks = 768, kFlames = 64;

constexpr float kMarkStep = 0.45f;      // metres a skid mark's piece runs
constexpr float kMarkBreak = 3.f;       // a wheel that jumped further starts a new mark (a rescue)
constexpr float kMarkShadeTime = 0.1f;  // seconds a mark's shade takes to follow the slide

// The dust a wheel raises on a surface: its colour, how thick (a share of the grass's) and how big.
struct Dust {
    Color color;
    float amount, size;
};

Dust dustOf(Surface s) {
    switch (s) {
        case Surface::Grass:
            return {{0.62f, 0.58f, 0.42f, 0.55f}, 1.f, 1.1f};
        case Surface::Dirt:
            return {{0.62f, 0.5f, 0.36f, 0.6f}, 1.4f, 1.25f};
        case Surface::Sand:
            return {{0.97f, 0.88f, 0.72f, 0.6f}, 1.7f, 1.5f};
        case Surface::Snow:
            return {{0.97f, 0.98f, 1.f, 0.7f}, 1.5f, 1.2f};
        case Surface::Road:
        case Surface::Water:
            break;
    }
    return {{0.78f, 0.78f, 0.8f, 0.3f}, 0.5f, 0.8f};
}

// The mark a sliding tyre leaves: rubber on the road, a rut in soft ground.
Color markOf(Surface s) {
    switch (s) {
        case Surface::Road:
            return {0.05f, 0.05f, 0.06f, 0.6f};
        case Surface::Grass:
            return {0.26f, 0.22f, 0.12f, 0.5f};
        case Surface::Dirt:
            return {0.3f, 0.22f, 0.14f, 0.55f};
        case Surface::Sand:
            return {0.55f, 0.42f, 0.27f, 0.5f};
        case Surface::Snow:
            return {0.6f, 0.67f, 0.78f, 0.55f};
        case Surface::Water:
            break;
    }
    return {0.f, 0.f, 0.f, 0.f};
}

Vec3 flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

void CarEffects::setUp(ParticleStream* nitroFlame) {
    auto emitter = [this](ParticleLook look, size_t capacity) {
        ParticleEmitter& e = gameObject().add<ParticleEmitter>();
        e.look = look;
        e.reserve(capacity);
        return Ref<ParticleEmitter>(e);
    };
    puffs = emitter(ParticleLook::Puff, kPuffs);
    sparks = emitter(ParticleLook::Streak, kSparks);
    marks = emitter(ParticleLook::Mark, kMarks);
    flames = emitter(ParticleLook::Glow, kFlames);
    if (nitroFlame) nitroFlame->into = flames;
}

void CarEffects::Start() {
    auto* vc = gameObject().get<VehicleController>();
    if (!vc) return;
    Ref<CarEffects> self(this);
    CarEvents& events = vc->events();
    events.hardLanding.add([self](const CarLanding& l) {
        if (self) self->landed(l);
    });
    events.hit.add([self](const CarHit& h) {
        if (self) self->hit(h);
    });
    events.waterEntry.add([self](const CarWaterEntry& w) {
        if (self) self->splashed(w);
    });
}

void CarEffects::Update() {
    const float dt = engine().time().deltaTime;
    auto* vc = gameObject().get<VehicleController>();
    if (!vc || dt <= 0.f) return;
    wheelEffects(*vc, dt);
    spray(*vc, dt);
}

void CarEffects::wheelEffects(VehicleController& vc, float dt) {
    const auto& wheels = vc.events().wheels();
    const RigidBody* body = gameObject().get<RigidBody>();
    const Vec3 velocity = body ? body->velocity() : Vec3(0.f);
    const float speed = glm::length(flat(velocity));
    for (size_t i = 0; i < wheels.size() && i < trails_.size(); ++i) {
        const WheelContact& w = wheels[i];
        WheelTrail& trail = trails_[i];
        if (!w.grounded || w.surface == Surface::Water) {
            trail.marking = false;
            continue;
        }
        // Rear wheels are the driven ones (front left, rear left, front right, rear right).
        wheelDust(w, trail, speed, i % 2 == 1, dt, velocity);
        skidMark(w, trail, dt);
    }
}

void CarEffects::wheelDust(const WheelContact& w, WheelTrail& trail, float speed, bool driven, float dt,
                           Vec3 carVelocity) {
    ParticleEmitter* out = puffs.get();
    if (!out) return;
    const bool road = w.surface == Surface::Road;
    const Dust dust = dustOf(w.surface);
    // Soft ground smokes from a fair speed on, harder the more the wheel slides; the road only
    // smokes when the tyre slides.
    float rate =
        road ? (w.skid > 0.4f ? 28.f * w.skid : 0.f)
             : dust.amount * (std::clamp(speed - 5.f, 0.f, 20.f) * (driven ? 0.7f : 0.25f) + 18.f * w.skid);
    trail.owed += rate * dt;
    while (trail.owed >= 1.f) {
        trail.owed -= 1.f;
        ParticleSpawn p;
        p.position = w.point + random_.inBox({0.15f, 0.05f, 0.15f}) + Vec3(0.f, 0.1f, 0.f);
        p.velocity =
            carVelocity * 0.15f + w.normal * random_.range(0.4f, 1.4f) + random_.inBox({0.8f, 0.f, 0.8f});
        p.life = random_.range(0.8f, 1.4f) * (road ? 1.3f : 1.f);
        p.size = 0.45f * dust.size;
        p.endSize = random_.range(1.8f, 2.6f) * dust.size;
        p.drag = 1.6f;
        p.gravity = road ? -0.35f : -0.1f;  // tyre smoke is hot and climbs
        p.color = dust.color;
        if (road) p.color.a *= 0.6f + 0.6f * w.skid;
        out->emit(p, random_.range(0.f, dt));
    }
}

void CarEffects::skidMark(const WheelContact& w, WheelTrail& trail, float dt) {
    ParticleEmitter* out = marks.get();
    const bool soft = w.surface != Surface::Road;
    // A mark starts on a hard slide and runs on while the tyre still slides a fair bit: a slide
    // that wavers about one threshold would lay dashes.
    const float start = soft ? 0.3f : 0.6f, keep = soft ? 0.18f : 0.35f;
    const bool sliding = w.skid > (trail.marking ? keep : start);
    if (!out || !sliding) {
        trail.marking = false;
        return;
    }
    const float shade = std::clamp(0.35f + w.skid, 0.f, 1.f);
    if (!trail.marking || glm::length(w.point - trail.last) > kMarkBreak) {
        trail.marking = true;
        trail.last = w.point;
        trail.shade = shade;
        return;
    }
    // The shade follows the slide over a tenth of a second, so neighbouring pieces match.
    trail.shade += (shade - trail.shade) * std::min(1.f, dt / kMarkShadeTime);
    const Vec3 run = w.point - trail.last;
    if (glm::length(run) < kMarkStep) return;
    ParticleSpawn p;
    p.position = (w.point + trail.last) * 0.5f;
    p.velocity = w.normal;
    p.axis = run * 0.5f;
    p.size = p.endSize = 0.3f;
    p.life = soft ? 9.f : 14.f;
    p.color = markOf(w.surface);
    p.color.a *= trail.shade;
    out->emit(p);
    trail.last = w.point;
}

void CarEffects::spray(VehicleController& vc, float dt) {
    ParticleEmitter* out = puffs.get();
    const RigidBody* body = gameObject().get<RigidBody>();
    if (!out || !body || !vc.events().inWater()) {
        sprayOwed_ = 0.f;
        return;
    }
    const Vec3 v = body->velocity();
    const float speed = glm::length(flat(v));
    sprayOwed_ += std::clamp(speed * 2.5f, 0.f, 45.f) * dt;
    const Vec3 at = transform().position();
    const Vec3 side = transform().right();
    while (sprayOwed_ >= 1.f) {
        sprayOwed_ -= 1.f;
        ParticleSpawn p;
        const float s = random_.unit() < 0.5f ? -1.f : 1.f;
        p.position = at + side * s * random_.range(0.7f, 1.1f) + Vec3(0.f, 0.2f, 0.f);
        p.velocity =
            v * 0.3f + side * s * random_.range(1.5f, 3.f) + Vec3(0.f, random_.range(2.f, 4.5f), 0.f);
        p.life = random_.range(0.5f, 0.8f);
        p.size = 0.3f;
        p.endSize = 0.9f;
        p.drag = 0.6f;
        p.gravity = 9.8f;
        p.color = {0.88f, 0.94f, 1.f, 0.65f};
        out->emit(p, random_.range(0.f, dt));
    }
}

void CarEffects::landed(const CarLanding& l) {
    ParticleEmitter* out = puffs.get();
    if (!out) return;
    Surface under = Surface::Road;
    if (auto* vc = gameObject().get<VehicleController>())
        for (const WheelContact& w : vc->events().wheels())
            if (w.grounded) under = w.surface;
    const Dust dust = dustOf(under);
    const int n = static_cast<int>(std::clamp(l.speed * 3.f, 8.f, 28.f));
    for (int i = 0; i < n; ++i) {
        const float turn = 6.2831853f * (static_cast<float>(i) + random_.unit()) / static_cast<float>(n);
        const Vec3 outwards(std::cos(turn), 0.f, std::sin(turn));
        ParticleSpawn p;
        p.position = l.point + outwards * random_.range(0.6f, 1.4f) + Vec3(0.f, 0.15f, 0.f);
        p.velocity = outwards * random_.range(2.f, 4.5f) + Vec3(0.f, random_.range(0.3f, 1.2f), 0.f);
        p.life = random_.range(0.9f, 1.5f);
        p.size = 0.6f * dust.size;
        p.endSize = 2.4f * dust.size;
        p.drag = 2.2f;
        p.gravity = -0.1f;
        p.color = dust.color;
        p.color.a = std::min(1.f, p.color.a * 1.3f);
        out->emit(p);
    }
}

void CarEffects::hit(const CarHit& h) {
    const RigidBody* body = gameObject().get<RigidBody>();
    const Vec3 v = body ? body->velocity() : Vec3(0.f);
    // Sparks fly off along the scrape, away from what was hit.
    Vec3 along = v - h.normal * glm::dot(v, h.normal);
    along = glm::length(along) > 0.5f ? glm::normalize(along) : Vec3(0.f);
    if (ParticleEmitter* out = sparks.get()) {
        const int n = static_cast<int>(std::clamp(h.speedChange * 5.f, 12.f, 60.f));
        for (int i = 0; i < n; ++i) {
            ParticleSpawn p;
            p.position = h.point + random_.inBox(Vec3(0.1f));
            p.velocity =
                random_.inCone(h.normal * 0.6f + kUp * 0.6f + along, 45.f) * random_.range(5.f, 13.f);
            p.life = random_.range(0.35f, 0.8f);
            p.size = p.endSize = random_.range(0.1f, 0.16f);
            p.drag = 0.8f;
            p.gravity = 9.8f;
            p.spin = 0.06f;  // the streak's length per m/s
            p.color = {1.f, random_.range(0.65f, 0.85f), 0.35f, 1.f};
            out->emit(p);
        }
    }
    if (ParticleEmitter* out = puffs.get()) {
        const int n = static_cast<int>(std::clamp(h.speedChange, 3.f, 8.f));
        for (int i = 0; i < n; ++i) {
            ParticleSpawn p;
            p.position = h.point + random_.inBox(Vec3(0.3f));
            p.velocity = random_.inCone(h.normal, 60.f) * random_.range(1.f, 2.5f);
            p.life = random_.range(0.7f, 1.1f);
            p.size = 0.5f;
            p.endSize = 1.8f;
            p.drag = 2.f;
            p.gravity = -0.2f;
            p.color = {0.6f, 0.58f, 0.55f, 0.45f};
            out->emit(p);
        }
    }
}

void CarEffects::splashed(const CarWaterEntry& w) {
    ParticleEmitter* out = puffs.get();
    if (!out) return;
    const int n = static_cast<int>(std::clamp(w.speed * 3.f, 24.f, 80.f));
    for (int i = 0; i < n; ++i) {
        const float turn = 6.2831853f * random_.unit();
        const Vec3 outwards(std::cos(turn), 0.f, std::sin(turn));
        // A crown of spray: most of it up, the rest low and wide.
        const bool crown = i % 3 != 0;
        ParticleSpawn p;
        p.position = w.point + outwards * random_.range(0.3f, 1.2f) + Vec3(0.f, 0.1f, 0.f);
        p.velocity = crown ? outwards * random_.range(1.f, 3.f) + Vec3(0.f, random_.range(3.5f, 8.f), 0.f)
                           : outwards * random_.range(3.5f, 7.f) + Vec3(0.f, random_.range(0.8f, 2.f), 0.f);
        p.life = random_.range(0.9f, 1.4f);
        p.size = random_.range(0.35f, 0.55f);
        p.endSize = random_.range(1.1f, 1.6f);
        p.drag = 0.7f;
        p.gravity = 9.8f;
        p.color = {0.9f, 0.95f, 1.f, 0.8f};
        out->emit(p);
    }
}

}  // namespace sl
