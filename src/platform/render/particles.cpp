/*
 * Stores particles as they were thrown and feeds steady streams of them into emitters. A
 * ParticleStream works out how many particles a frame owes, varies each with its EffectRandom and
 * passes it to emit, which stamps the birth time and writes the next slot. Nothing here moves or
 * removes a particle: it ends when its age reaches its life or its slot is written again.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace sl {

void ParticleEmitter::reserve(size_t capacity) {
    ring_.assign(capacity, Particle{});
    next_ = count_ = 0;
    aliveUntil_ = -1e9;
}

void ParticleEmitter::emit(const ParticleSpawn& spawn, float age) {
    if (ring_.empty()) return;
    Particle& p = ring_[next_];
    p.spawn = spawn;
    p.born = engine().time().time - static_cast<double>(age);
    // This only rises until reserve resets it, so alive can stay true after the longest-lived
    // particle has been overwritten.
    aliveUntil_ = std::max(aliveUntil_, p.born + static_cast<double>(spawn.life));
    next_ = (next_ + 1) % ring_.size();
    count_ = std::min(count_ + 1, ring_.size());
    ++emitted_;
}

float EffectRandom::unit() {
    // xorshift32: fast, and its own sequence.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) * (1.f / 16777216.f);
}

float EffectRandom::range(float lo, float hi) {
    return lo + (hi - lo) * unit();
}

Vec3 EffectRandom::inBox(Vec3 half) {
    return {range(-half.x, half.x), range(-half.y, half.y), range(-half.z, half.z)};
}

Vec3 EffectRandom::inCone(Vec3 around, float degrees) {
    Vec3 axis = glm::length(around) > 1e-6f ? glm::normalize(around) : kUp;
    Vec3 side = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, kUp)) : kRight;
    Vec3 other = glm::cross(axis, side);
    const float cosMax = std::cos(glm::radians(degrees));
    // An even draw of the cosine spreads directions evenly over the cap; an even draw of the angle
    // would crowd them around the axis.
    const float c = range(cosMax, 1.f);
    const float s = std::sqrt(std::max(0.f, 1.f - c * c));
    const float turn = range(0.f, 6.2831853f);
    return axis * c + (side * std::cos(turn) + other * std::sin(turn)) * s;
}

void ParticleStream::OnEnable() {
    // Forgetting the last place keeps a stream enabled somewhere else from laying a trail from its
    // old position.
    placed_ = false;
    owed_ = 0.f;
}

void ParticleStream::Update() {
    ParticleEmitter* out = into.get();
    const float dt = engine().time().deltaTime;
    if (!out || dt <= 0.f) return;
    const Transform& t = transform();
    const Vec3 now = t.position();
    const Vec3 from = placed_ ? last_ : now;
    const Vec3 carried = (now - from) / dt * inherit;
    last_ = now;
    placed_ = true;
    owed_ += rate * dt;
    // The fraction is carried over: at 30 a second and 60 frames a second, one leaves every other
    // frame.
    const int n = static_cast<int>(owed_);
    owed_ -= static_cast<float>(n);
    const Quat turn = t.rotation();
    // With n = 2, back falls between 0.5 and 1 for the first and between 0 and 0.5 for the second,
    // so they are emitted oldest first.
    for (int i = 0; i < n; ++i) {
        // Spread over the frame: the first of them left where the object was when it began.
        const float back = (static_cast<float>(n - i) - random_.unit()) / static_cast<float>(n);
        ParticleSpawn s = spawn;
        const Vec3 at = glm::mix(now, from, back);
        s.position = at + turn * (spawn.position + random_.inBox(positionJitter));
        s.velocity = turn * (spawn.velocity + random_.inBox(velocityJitter)) + carried;
        if (lifeJitter > 0.f) s.life *= 1.f + random_.range(-lifeJitter, lifeJitter);
        out->emit(s, back * dt);
    }
}

}  // namespace sl
