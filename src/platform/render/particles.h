#pragma once
// Particles: short-lived sprites in world space (dust, smoke, spray, sparks, flames, confetti) and
// marks laid on the ground (skids). An emitter is a fixed ring of particles of one look; emitting
// writes one slot (the oldest is overwritten once the ring is full) and never allocates. A particle
// moves on its own from where and how it was thrown, so nothing is simulated per frame: the renderer
// works out each live one's place, size and colour from its age, and draws every emitter of a look
// in one instanced draw. Ages count scaled game time, so particles stand still while the game is
// paused and slow down with it. With no live particles nothing is drawn at all.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

// How a particle is drawn; each look is one draw of the frame.
enum class ParticleLook : uint8_t {
    Mark,    // flat on the ground along `axis` (skid marks), darkening what it lies on
    Card,    // a small opaque card that tumbles as it falls (confetti)
    Puff,    // a soft round cloud, blended (dust, smoke, spray), lit by the sun and the sky
    Glow,    // a soft round light, added (flames, the gift's motes)
    Streak,  // a glowing streak along the way it flies (sparks)
};
inline constexpr int kParticleLookCount = 5;

struct ParticleSpawn {
    Vec3 position{0.f};
    Vec3 velocity{0.f};    // m/s; for a Mark, the ground's normal
    float life = 1.f;      // seconds
    float size = 0.5f;     // metres across at birth (a Mark's width, a Streak's thickness)
    float endSize = 0.5f;  // and at the end of its life
    float drag = 0.f;      // 1/s: how quickly the throw dies away (smoke slows at once, sparks late)
    float gravity = 0.f;   // m/s^2 downwards; negative rises (hot smoke)
    Vec3 axis{0.f};        // a Mark's half length along the ground; a Card's tumble axis
    float spin = 0.f;      // a Card's turns a second; a Streak's length in metres per m/s of speed
    Color color{1, 1, 1, 1};
};

// One particle as it was thrown: the spawn and the game time it was born.
struct Particle {
    ParticleSpawn spawn;
    double born = -1e9;
};

class ParticleEmitter : public Component {
public:
    ParticleLook look = ParticleLook::Puff;

    // Sizes the ring (the most particles alive at once); allocates, so call it when setting up.
    void reserve(size_t capacity);
    size_t capacity() const { return ring_.size(); }
    // Throws one particle, born `age` seconds ago (a stream spreads a frame's particles over the
    // frame). Without a ring (nothing reserved) it does nothing.
    void emit(const ParticleSpawn& spawn, float age = 0.f);
    // Whether any particle may still be alive at game time `now`.
    bool alive(double now) const { return now < aliveUntil_; }
    // The ring in the order it was written from `first()` on: slot (first() + i) % capacity().
    const std::vector<Particle>& ring() const { return ring_; }
    size_t first() const { return count_ < ring_.size() ? 0 : next_; }
    size_t count() const { return count_; }
    size_t emitted() const { return emitted_; }

private:
    std::vector<Particle> ring_;
    size_t next_ = 0, count_ = 0, emitted_ = 0;
    double aliveUntil_ = -1e9;
};

// A small random source for effects, apart from the game's own (effects never change what the
// game draws next).
class EffectRandom {
public:
    explicit EffectRandom(uint32_t seed = 0x2545F491u) : state_(seed ? seed : 1u) {}
    float unit();                     // 0..1
    float range(float lo, float hi);  // lo..hi
    Vec3 inBox(Vec3 halfSize);        // each axis -half..half
    // A direction within `degrees` of `around` (normalised).
    Vec3 inCone(Vec3 around, float degrees);

private:
    uint32_t state_;
};

// A steady stream of particles from its own object while it is active and enabled (a flame from an
// exhaust, motes rising in a beam), into an emitter anywhere (its particles outlive the stream).
// `spawn` is in the object's own frame: its position and velocity turn and move with the object.
// The jitters add up to that much, in each direction, to the position and the velocity. A frame's
// particles are spread along the way the object went in it, so a fast stream stays a line.
class ParticleStream : public Component {
public:
    Ref<ParticleEmitter> into;
    ParticleSpawn spawn;
    float rate = 30.f;  // particles a second
    Vec3 positionJitter{0.f}, velocityJitter{0.f};
    float lifeJitter = 0.f;  // up to this share of the life, taken off or added
    float inherit = 1.f;     // the share of the object's own velocity the particles keep

    void OnEnable() override;
    void Update() override;

private:
    float owed_ = 0.f;
    Vec3 last_{0.f};
    bool placed_ = false;
    EffectRandom random_{0x9E3779B9u};
};

}  // namespace sl
