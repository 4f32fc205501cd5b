#include "platform/render/particle_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/engine/engine.h"
#include "platform/render/effect_shaders.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/gl/shader_variants.h"

namespace sl {
namespace {

// Four groups of four floats take 64 bytes and the colour 4. A field added to Instance also needs
// an attribute in init and in draw.
static_assert(sizeof(ParticleRenderer::Instance) == 68, "five attributes, tightly packed");

uint32_t featuresOf(ParticleLook look) {
    switch (look) {
        case ParticleLook::Mark:
            return kPartMark;
        case ParticleLook::Card:
            return kPartCard;
        // No features at all: this is the variant init prepares up front.
        case ParticleLook::Puff:
            return 0u;
        case ParticleLook::Glow:
            return kPartAdded;
        case ParticleLook::Streak:
            return kPartAdded | kPartStreak;
    }
    return 0u;
}

// Clamping comes first because converting an out-of-range float to a byte is undefined. Adding a
// half rounds to the nearest step, so 0.5 becomes 128.
uint8_t unorm(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Blending and depth for a look: cards are solid, lights add up, the rest blend over.
void setState(ParticleLook look) {
    using Cap = gl::StateCache::Cap;
    auto& state = gl::glState();
    state.set(Cap::DepthTest, true);
    state.depthFunc(GL_LEQUAL);
    state.set(Cap::CullFace, false);
    if (look == ParticleLook::Card) {
        state.set(Cap::Blend, false);
        state.depthMask(true);
        return;
    }
    state.set(Cap::Blend, true);
    state.depthMask(false);
    if (look == ParticleLook::Glow || look == ParticleLook::Streak)
        state.blendFunc(GL_ONE, GL_ONE);
    else
        state.blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

ParticleRenderer::ParticleRenderer() = default;

ParticleRenderer::~ParticleRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    gl::glState().deleteVertexArray(vao_);
}

bool ParticleRenderer::init(std::string& error) {
    ShaderFamily f = particleShaders();
    shaders_ = std::make_unique<gl::ShaderVariants>(f.name, f.vertex, f.fragment, f.features, f.uniforms);
    if (!shaders_->prepare(0, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    gl::glState().bindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Instance);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, place)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, thrown)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, shape)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, turn)));
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Instance, color)));
    for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
    return true;
}

void ParticleRenderer::ensureQuads(size_t particles) {
    if (particles <= quads_) return;
    quads_ = std::max(particles, quads_ * 2);
    // Corners 0..3 of a strip: (0, 0), (1, 0), (0, 1), (1, 1).
    std::vector<uint32_t> indices;
    indices.reserve(quads_ * 6);
    for (uint32_t q = 0; q < quads_; ++q)
        for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(q * 4 + corner);
    gl::glState().bindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

bool ParticleRenderer::anyAlive(const Engine& engine) {
    const double now = engine.time().time;
    for (const ParticleEmitter* e : engine.CachedObjectsOfType<ParticleEmitter>())
        if (e->enabled() && e->alive(now)) return true;
    return false;
}

void ParticleRenderer::liveInstances(const ParticleEmitter& emitter, double now, std::vector<Instance>& out,
                                     int every) {
    const std::vector<Particle>& ring = emitter.ring();
    const size_t n = emitter.count(), first = emitter.first();
    for (size_t i = 0; i < n; ++i) {
        // A particle keeps its slot for life: the ones drawn stay the same.
        const size_t slot = (first + i) % ring.size();
        if (slot % static_cast<size_t>(every) != 0) continue;
        const Particle& p = ring[slot];
        const float age = static_cast<float>(now - p.born);
        const ParticleSpawn& s = p.spawn;
        if (age < 0.f || age >= s.life) continue;
        Instance v;
        const float place[4] = {s.position.x, s.position.y, s.position.z, age};
        const float thrown[4] = {s.velocity.x, s.velocity.y, s.velocity.z, s.life};
        const float shape[4] = {s.size, s.endSize, s.drag, s.gravity};
        const float turn[4] = {s.axis.x, s.axis.y, s.axis.z, s.spin};
        std::memcpy(v.place, place, sizeof place);
        std::memcpy(v.thrown, thrown, sizeof thrown);
        std::memcpy(v.shape, shape, sizeof shape);
        std::memcpy(v.turn, turn, sizeof turn);
        v.color[0] = unorm(s.color.r);
        v.color[1] = unorm(s.color.g);
        v.color[2] = unorm(s.color.b);
        v.color[3] = unorm(s.color.a);
        out.push_back(v);
    }
}

bool ParticleRenderer::gather(const Engine& engine, bool everyLook, int every) {
    const double now = engine.time().time;
    const auto& emitters = engine.CachedObjectsOfType<ParticleEmitter>();
    staged_.clear();
    // Room for every ring full at once, taken when a scene's emitters are first seen, not the
    // first time many fly.
    size_t room = 0;
    for (const ParticleEmitter* e : emitters) room += e->capacity();
    if (staged_.capacity() < room) staged_.reserve(room);
    if (vertices_.capacity() < room * 4) vertices_.reserve(room * 4);
    ensureQuads(room);
    // Look by look, so that each look's particles lie together for its one draw.
    for (size_t k = 0; k < kParticleLookCount; ++k) {
        starts_[k] = staged_.size();
        for (const ParticleEmitter* e : emitters)
            if (static_cast<size_t>(e->look) == k && e->enabled() && e->alive(now))
                liveInstances(*e, now, staged_, k == static_cast<size_t>(ParticleLook::Mark) ? 1 : every);
        if (everyLook && staged_.size() == starts_[k]) {
            Instance none{};
            none.thrown[3] = 1.f;  // a life of a second, at age 0 and of size 0
            staged_.push_back(none);
        }
        counts_[k] = staged_.size() - starts_[k];
    }
    if (staged_.empty()) return false;
    uploadStaged();
    return true;
}

void ParticleRenderer::uploadStaged() {
    vertices_.clear();
    for (const Instance& particle : staged_) vertices_.insert(vertices_.end(), 4, particle);
    ensureQuads(staged_.size());
    const size_t bytes = vertices_.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each frame: the driver need not wait for the last frame's draws to finish.
    if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

bool ParticleRenderer::draw(ParticleLook look) {
    const size_t k = static_cast<size_t>(look);
    if (counts_[k] == 0) return false;
    const auto& p = shaders_->get(featuresOf(look));
    if (!p.id) return false;
    setState(look);
    gl::glState().useProgram(p.id);
    gl::glState().bindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(counts_[k] * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(starts_[k] * 6 * sizeof(uint32_t)));
    return true;
}

size_t ParticleRenderer::drawMarks() {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
    const bool drawn = draw(ParticleLook::Mark);
    glDisable(GL_POLYGON_OFFSET_FILL);
    gl::glState().set(gl::StateCache::Cap::Blend, false);
    gl::glState().depthMask(true);
    return drawn ? 1 : 0;
}

size_t ParticleRenderer::drawSprites() {
    size_t calls = 0;
    for (ParticleLook look :
         {ParticleLook::Card, ParticleLook::Puff, ParticleLook::Glow, ParticleLook::Streak})
        calls += draw(look) ? 1 : 0;
    gl::glState().set(gl::StateCache::Cap::Blend, false);
    gl::glState().depthMask(true);
    return calls;
}

}  // namespace sl
