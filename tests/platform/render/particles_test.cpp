#include "platform/render/particles.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine_host.h"
#include "platform/render/particle_renderer.h"

namespace sl {
namespace {

using Instance = ParticleRenderer::Instance;

struct Emitters {
    EngineHost e;
    // Members initialise in this order, so the engine exists before the object, and the object
    // before its emitter.
    GameObject& object = e.CreateObject("Effects");
    ParticleEmitter& emitter = object.add<ParticleEmitter>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(1.0 / 60.0);
    }
    std::vector<Instance> live(int every = 1) {
        std::vector<Instance> out;
        ParticleRenderer::liveInstances(emitter, e.time().time, out, every);
        return out;
    }
    static ParticleSpawn at(float x, float life = 1.f) {
        ParticleSpawn s;
        s.position = {x, 0.f, 0.f};
        s.life = life;
        return s;
    }
};

TEST(Particles, AFullRingKeepsTheNewestAndTheDeadAreNotDrawn) {
    Emitters f;
    f.emitter.reserve(3);
    // Five throws into three places leave x = 2, 3 and 4. The newest lives only half a second, so
    // it dies first although it was thrown last.
    for (int i = 0; i < 5; ++i) f.emitter.emit(Emitters::at(static_cast<float>(i), i == 4 ? 0.5f : 2.f));
    EXPECT_EQ(f.emitter.count(), 3u);
    EXPECT_EQ(f.emitter.emitted(), 5u);
    std::vector<Instance> live = f.live();
    ASSERT_EQ(live.size(), 3u);
    // Oldest first: the two first thrown were written over.
    EXPECT_EQ(live[0].place[0], 2.f);
    EXPECT_EQ(live[2].place[0], 4.f);

    f.frames(60);  // one second: the short-lived one is gone, the others live on
    live = f.live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_NEAR(live[0].place[3], 1.f, 1e-3f);  // its age
    EXPECT_TRUE(f.emitter.alive(f.e.time().time));
    // 121 frames are about 2.017 s, just past the 2 s lives; 120 would land on the edge, where
    // rounding decides.
    f.frames(61);
    EXPECT_TRUE(f.live().empty());
    EXPECT_FALSE(f.emitter.alive(f.e.time().time));
}

// A lower quality draws every other particle, and always the same ones while they live.
TEST(Particles, ALowerQualityDrawsHalfOfThemTheSameOnesEachFrame) {
    Emitters f;
    f.emitter.reserve(8);
    for (int i = 0; i < 6; ++i) f.emitter.emit(Emitters::at(static_cast<float>(i), 2.f));
    const std::vector<Instance> half = f.live(2);
    ASSERT_EQ(half.size(), 3u);
    f.frames(10);
    f.emitter.emit(Emitters::at(6.f, 2.f));
    const std::vector<Instance> later = f.live(2);
    ASSERT_EQ(later.size(), 4u);
    for (size_t i = 0; i < half.size(); ++i) EXPECT_EQ(later[i].place[0], half[i].place[0]);
}

TEST(Particles, AgesCountGameTimeSoTheyStandStillWhilePaused) {
    Emitters f;
    f.emitter.reserve(4);
    f.emitter.emit(Emitters::at(0.f, 5.f));
    f.frames(30);
    f.e.time().timeScale = 0.f;
    f.frames(120);
    ASSERT_EQ(f.live().size(), 1u);
    EXPECT_NEAR(f.live()[0].place[3], 0.5f, 1e-3f);
}

TEST(Particles, OneBornLaterWaitsAndOneWithoutARingIsNotThrown) {
    Emitters f;
    f.emitter.emit(Emitters::at(0.f));
    EXPECT_EQ(f.emitter.count(), 0u);
    EXPECT_FALSE(f.emitter.alive(f.e.time().time));

    f.emitter.reserve(2);
    f.emitter.emit(Emitters::at(0.f), -0.5f);  // due in half a second
    EXPECT_TRUE(f.live().empty());
    // 31 frames are about 0.517 s, one frame past the moment of birth.
    f.frames(31);
    EXPECT_EQ(f.live().size(), 1u);
}

TEST(Particles, TheVertexCarriesTheThrowAndTheColour) {
    Emitters f;
    f.emitter.reserve(1);
    ParticleSpawn s = Emitters::at(1.f, 3.f);
    s.velocity = {0.f, 4.f, 0.f};
    s.size = 0.5f;
    s.endSize = 2.f;
    s.drag = 1.5f;
    s.gravity = 9.8f;
    s.axis = {0.f, 0.f, 0.3f};
    s.spin = 2.f;
    s.color = {1.f, 0.5f, 0.f, 0.25f};
    f.emitter.emit(s);
    // Copied, because the vector from live() is gone after this statement.
    const Instance v = f.live().at(0);
    EXPECT_EQ(v.thrown[1], 4.f);
    EXPECT_EQ(v.thrown[3], 3.f);
    EXPECT_EQ(v.shape[0], 0.5f);
    EXPECT_EQ(v.shape[1], 2.f);
    EXPECT_EQ(v.shape[2], 1.5f);
    EXPECT_EQ(v.shape[3], 9.8f);
    EXPECT_EQ(v.turn[2], 0.3f);
    EXPECT_EQ(v.turn[3], 2.f);
    // Colours are packed into bytes with rounding: 0.5 * 255 = 127.5 gives 128 and 0.25 * 255 =
    // 63.75 gives 64.
    EXPECT_EQ(v.color[0], 255);
    EXPECT_EQ(v.color[1], 128);
    EXPECT_EQ(v.color[2], 0);
    EXPECT_EQ(v.color[3], 64);
}

TEST(ParticleStream, StreamsAlongTheWayItsObjectWentWhileItIsActive) {
    Emitters f;
    f.emitter.reserve(256);
    GameObject& nozzle = f.e.CreateObject("Nozzle");
    ParticleStream& stream = nozzle.add<ParticleStream>();
    stream.into = Ref<ParticleEmitter>(f.emitter);
    stream.rate = 60.f;
    stream.spawn.life = 5.f;
    stream.spawn.velocity = {0.f, 0.f, 2.f};  // backwards in its own frame
    stream.inherit = 0.f;
    nozzle.transform().localRotation = eulerDegrees(0.f, 90.f, 0.f);  // turned: backwards is +x
    f.frames(1);
    // One second moving at 6 m/s along -z: a particle a frame, each thrown from where it was.
    for (int i = 0; i < 60; ++i) {
        nozzle.transform().localPosition.z -= 0.1f;
        f.frames(1);
    }
    std::vector<Instance> live = f.live();
    // 61 frames at 60 a second throw about 61; the slack covers the first frame and rounding.
    EXPECT_NEAR(static_cast<float>(live.size()), 60.f, 2.f);
    float lo = 1e9f, hi = -1e9f;
    for (const Instance& v : live) {
        lo = std::min(lo, v.place[2]);
        hi = std::max(hi, v.place[2]);
        EXPECT_NEAR(v.thrown[0], 2.f, 1e-4f);  // the throw turns with the object
    }
    // The object ends near z = -6, so births must be spread along its path and not heaped at one
    // end.
    EXPECT_LT(lo, -5.5f);
    EXPECT_GT(hi, -0.5f);

    // Switched off, it stops; what it threw lives on.
    nozzle.SetActive(false);
    const size_t thrown = f.emitter.emitted();
    f.frames(30);
    EXPECT_EQ(f.emitter.emitted(), thrown);
    // About 1.5 s have passed and each life is 5 s, so none may have died of age.
    EXPECT_EQ(f.live().size(), live.size());
}

TEST(EffectRandom, StaysInItsRangesAndCone) {
    EffectRandom r(42);
    for (int i = 0; i < 1000; ++i) {
        float u = r.range(2.f, 3.f);
        EXPECT_GE(u, 2.f);
        EXPECT_LE(u, 3.f);
        Vec3 d = r.inCone(kUp, 30.f);
        EXPECT_NEAR(glm::length(d), 1.f, 1e-4f);
        // Within 30 degrees of straight up, a unit vector has y of at least cos 30, about 0.866.
        EXPECT_GE(d.y, std::cos(glm::radians(30.f)) - 1e-4f);
    }
}

}  // namespace
}  // namespace sl
