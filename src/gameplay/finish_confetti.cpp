#include "gameplay/finish_confetti.h"

#include "platform/engine/engine.h"
#include "platform/physics/rigid_body.h"

namespace sl {
namespace {

constexpr int kPerCannon = 160;
constexpr float kVolley = 0.45f;  // seconds the cannons fire for
constexpr float kApart = 3.f;     // metres from the car's middle to each cannon
const Color kPaper[] = {{0.96f, 0.26f, 0.21f, 1.f}, {1.f, 0.84f, 0.f, 1.f},     {0.13f, 0.59f, 0.95f, 1.f},
                        {0.3f, 0.8f, 0.35f, 1.f},   {0.91f, 0.12f, 0.55f, 1.f}, {1.f, 1.f, 1.f, 1.f}};

}  // namespace

void FinishConfetti::burst() {
    GameObject* target = car ? car.get() : engine().FindWithTag("Player");
    if (!target) return;
    if (!paper_) {
        // The first burst makes the emitter: a level that is never won costs nothing.
        ParticleEmitter& e = gameObject().add<ParticleEmitter>();
        e.look = ParticleLook::Card;
        e.reserve(2 * kPerCannon);
        paper_ = Ref<ParticleEmitter>(e);
    }
    const Transform& t = target->transform();
    const Vec3 across = glm::normalize(Vec3(t.right().x, 0.f, t.right().z) + Vec3(1e-4f, 0.f, 0.f));
    // The car is still rolling out: the paper keeps some of its way, so it rains on the car.
    const RigidBody* body = target->get<RigidBody>();
    const Vec3 carried = body ? body->velocity() * 0.6f : Vec3(0.f);
    for (float side : {-1.f, 1.f}) {
        const Vec3 muzzle = t.position() + across * (side * kApart) + Vec3(0.f, 0.3f, 0.f);
        for (int i = 0; i < kPerCannon; ++i) {
            ParticleSpawn p;
            p.position = muzzle + random_.inBox(Vec3(0.2f));
            // Up and in over the car, spreading as it goes.
            p.velocity =
                random_.inCone(kUp - across * (side * 0.35f), 22.f) * random_.range(7.f, 12.f) + carried;
            p.life = random_.range(3.5f, 5.f);
            p.size = p.endSize = random_.range(0.18f, 0.26f);
            p.drag = 1.4f;
            p.gravity = 1.6f;  // paper drifts down
            p.axis = random_.inCone(kUp, 90.f);
            p.spin = random_.range(1.2f, 3.f);
            p.color = kPaper[static_cast<size_t>(random_.unit() * 5.999f)];
            // Fired over the volley: born a moment from now.
            paper_->emit(p, -random_.range(0.f, kVolley));
        }
    }
}

}  // namespace sl
