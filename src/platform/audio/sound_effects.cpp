// The game's sound effects, synthesised: short interface sounds, rewards, and the car.
#include <algorithm>
#include <cmath>

#include "platform/audio/generated_clips.h"
#include "platform/audio/synth.h"

namespace sl::clips {
namespace {

using synth::Biquad;
using synth::Envelope;
using synth::noteHz;
using synth::Synth;
using Kind = Biquad::Kind;

constexpr float kTau = 6.28318530718f;

float gauss(float x, float centre, float width) {
    float d = (x - centre) / width;
    return std::exp(-d * d);
}

// A sine by a turning phasor (renormalised now and then, so a long run does not drift).
struct Phasor {
    float x, y, c, s;
    int count = 0;
    Phasor(float hz, float phase)
        : x(std::cos(phase)),
          y(std::sin(phase)),
          c(std::cos(kTau * hz / synth::kRate)),
          s(std::sin(kTau * hz / synth::kRate)) {}
    float next() {
        float out = y, nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        if (++count == 1024) {
            count = 0;
            float m = 1.f / std::sqrt(x * x + y * y);
            x *= m;
            y *= m;
        }
        return out;
    }
};

// Pseudo-random but fixed numbers in 0..1 for a sound's details.
struct Dice {
    synth::Noise noise;
    explicit Dice(uint32_t seed) : noise(seed) {}
    float roll() { return noise.next() * 0.5f + 0.5f; }
};

void noiseBed(Synth& s, float volume, Kind kind, float hz, float q, uint32_t seed);

// One second of an engine firing at `firing` Hz (a whole number, so the loop has no seam):
// harmonics shaped by the intake and exhaust resonances, half orders for the rough edge of
// uneven cylinders, and a slow shimmer of their loudness.
AudioClip engineLayer(float firing, float brightness, uint32_t seed) {
    Synth s(1.f, true);
    std::vector<float>& out = s.samples();
    const size_t n = out.size();
    Dice dice(seed);
    for (int half = 0; half < 2; ++half)
        for (int k = 1;; ++k) {
            float f = firing * (static_cast<float>(k) - (half ? 0.5f : 0.f));
            if (f > 4200.f) break;
            float shape = 0.55f + 1.5f * gauss(f, 420.f, 220.f) + 0.8f * brightness * gauss(f, 1250.f, 420.f);
            float rolloff = 1.f / (1.f + std::pow(f / (1600.f + 900.f * brightness), 4.f));
            float amp = shape * rolloff / std::pow(static_cast<float>(k), 0.75f) * (half ? 0.35f : 1.f);
            float wobble = 2.f + static_cast<float>(k % 4);  // 2..5 Hz, whole cycles in the loop
            Phasor tone(f, dice.roll() * kTau), shimmer(wobble, dice.roll() * kTau);
            for (size_t i = 0; i < n; ++i) out[i] += tone.next() * amp * (1.f + 0.18f * shimmer.next());
        }
    // Combustion noise in pulses at the firing rate: the rasp that keeps it from sounding like an organ.
    Synth rasp(1.f, true);
    noiseBed(rasp, 1.f, Kind::BandPass, 900.f + 700.f * brightness, 0.6f, seed + 1);
    float peak = 0.f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / synth::kRate;
        float pulse = std::pow(0.5f + 0.5f * std::cos(kTau * firing * t), 3.f);
        out[i] += rasp.samples()[i] * pulse * peak * (0.35f + 0.25f * brightness);
    }
    return s.done(0.6f);
}

// A noise bed that fills a looping clip: it runs a quarter second past the end and fades in and
// out by as much, so the wrapped tail crossfades into the start.
void noiseBed(Synth& s, float volume, Kind kind, float hz, float q, uint32_t seed) {
    s.noise(0.f, s.seconds() + 0.25f, volume, kind, hz, hz, q, {0.25f, 0.f, 1.f, 0.25f}, seed);
}

}  // namespace

// A soft tick, quiet enough to hear on every press.
AudioClip uiClick() {
    Synth s(0.05f, false);
    s.tone(0.f, 0.05f, 1760.f, 1.f, {1.f, 0.25f}, {0.0015f, 0.010f, 0.f, 0.005f});
    s.tone(0.f, 0.05f, 880.f, 0.45f, {1.f}, {0.001f, 0.016f, 0.f, 0.005f});
    return s.done(0.45f);
}

AudioClip coinTick() {
    Synth s(0.08f, false);
    s.tone(0.f, 0.08f, noteHz(27), 1.f, {1.f, 0.f, 0.2f}, {0.001f, 0.022f, 0.f, 0.01f});  // C7
    s.tone(0.006f, 0.07f, noteHz(34), 0.5f, {1.f}, {0.001f, 0.018f, 0.f, 0.01f});         // G7
    return s.done(0.4f);
}

AudioClip star() {
    Synth s(1.1f, false);
    const int notes[] = {15, 19, 22, 27};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i)
        s.tone(static_cast<float>(i) * 0.06f, 1.f - static_cast<float>(i) * 0.06f, noteHz(notes[i]), 0.7f,
               {1.f, 0.f, 0.35f, 0.f, 0.12f}, {0.002f, 0.32f, 0.f, 0.08f});
    s.noise(0.02f, 0.6f, 0.06f, Kind::HighPass, 6000.f, 9000.f, 0.7f, {0.01f, 0.15f, 0.f, 0.1f}, 41);
    s.room(0.25f, 0.8f);
    return s.done(0.6f);
}

AudioClip finish() {
    Synth s(2.4f, false);
    const std::vector<float> brass = {1.f, 0.6f, 0.42f, 0.28f, 0.16f, 0.1f, 0.06f};
    const int run[] = {3, 7, 10};  // C5 E5 G5, then the chord
    for (int i = 0; i < 3; ++i)
        s.tone(static_cast<float>(i) * 0.11f, 0.2f, noteHz(run[i]), 0.6f, brass, {0.01f, 0.12f, 0.3f, 0.04f});
    for (int n : {3, 7, 10, 15})
        s.tone(0.34f, 1.9f, noteHz(n), 0.42f, brass, {0.02f, 0.5f, 0.35f, 0.5f}, 6.f);
    s.kick(0.34f, 0.7f);
    s.hat(0.34f, 0.25f, true, 9);
    s.room(0.3f);
    return s.done(0.7f);
}

AudioClip intro() {
    Synth s(3.6f, false);
    const std::vector<float> pad = {1.f, 0.3f, 0.15f, 0.05f};
    for (int n : {-16, -9, -4, 0, 3})  // F major, spread wide
        s.tone(0.f, 3.6f, noteHz(n), 0.3f, pad, {1.2f, 0.f, 1.f, 1.4f}, 8.f);
    for (int i = 0; i < 3; ++i)
        s.tone(0.9f + static_cast<float>(i) * 0.35f, 1.6f, noteHz(27 + (i == 1 ? 4 : i * 3)), 0.25f,
               {1.f, 0.f, 0.3f}, {0.003f, 0.5f, 0.f, 0.3f});
    s.room(0.35f, 1.2f);
    return s.done(0.5f);
}

AudioClip engineLow() {
    return engineLayer(40.f, 0.4f, 7);
}
AudioClip engineHigh() {
    return engineLayer(110.f, 1.f, 11);
}

// Tyres sliding on tarmac: a squeal that wavers in pitch and loudness over a hiss.
AudioClip skid() {
    Synth s(1.f, true);
    std::vector<float>& out = s.samples();
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / synth::kRate;
        // 1150 Hz with a 5 Hz vibrato: the phase comes round exactly once a second.
        float phase = kTau * (1150.f * t - 40.f / (kTau * 5.f) * std::cos(kTau * 5.f * t));
        float squeal = std::sin(phase) + 0.35f * std::sin(2.f * phase) + 0.1f * std::sin(3.f * phase);
        float swell =
            (0.7f + 0.3f * std::sin(kTau * 9.f * t)) * (0.85f + 0.15f * std::sin(kTau * 13.f * t + 1.f));
        out[i] += squeal * swell * 0.5f;
    }
    noiseBed(s, 0.9f, Kind::BandPass, 2600.f, 0.9f, 23);
    return s.done(0.5f);
}

// The nitro burning: a roar, a hiss and a low hum, as a loop.
AudioClip nitroBurn() {
    Synth s(1.f, true);
    noiseBed(s, 1.f, Kind::LowPass, 650.f, 0.8f, 31);
    noiseBed(s, 0.35f, Kind::BandPass, 3200.f, 1.2f, 37);
    s.tone(0.f, 1.f, 55.f, 0.25f, {1.f, 0.5f, 0.3f}, {0.f, 0.f, 1.f, 0.f});
    return s.done(0.5f);
}

AudioClip whoosh() {
    Synth s(0.9f, false);
    s.noise(0.f, 0.9f, 1.f, Kind::BandPass, 400.f, 3500.f, 1.4f, {0.12f, 0.3f, 0.f, 0.2f}, 43);
    s.noise(0.f, 0.7f, 0.6f, Kind::LowPass, 500.f, 500.f, 0.7f, {0.05f, 0.25f, 0.f, 0.2f}, 47);
    return s.done(0.65f);
}

AudioClip thud() {
    Synth s(0.5f, false);
    s.sweep(0.f, 0.5f, 95.f, 40.f, 0.12f, 1.f, {0.002f, 0.14f, 0.f, 0.05f});
    s.sweep(0.f, 0.15f, 180.f, 90.f, 0.05f, 0.3f, {0.001f, 0.04f, 0.f, 0.02f});
    s.noise(0.f, 0.06f, 0.5f, Kind::LowPass, 900.f, 900.f, 0.7f, {0.001f, 0.015f, 0.f, 0.01f}, 53);
    return s.done(0.8f);
}

AudioClip crash() {
    Synth s(1.1f, false);
    s.noise(0.f, 0.5f, 1.f, Kind::LowPass, 4000.f, 700.f, 0.7f, {0.001f, 0.08f, 0.f, 0.05f}, 59);
    s.sweep(0.f, 0.45f, 110.f, 45.f, 0.1f, 0.8f, {0.002f, 0.12f, 0.f, 0.05f});
    Dice dice(61);
    for (float f : {317.f, 523.f, 871.f, 1193.f, 1741.f, 2467.f})
        s.tone(0.f, 1.f, f, 0.22f, {1.f}, {0.001f, 0.15f + 0.25f * dice.roll(), 0.f, 0.1f});
    for (int i = 0; i < 6; ++i)
        s.tone(0.05f + 0.45f * dice.roll(), 0.12f, 3000.f + 3000.f * dice.roll(), 0.08f, {1.f},
               {0.001f, 0.03f, 0.f, 0.02f});
    return s.done(0.8f);
}

AudioClip splash() {
    Synth s(1.3f, false);
    s.noise(0.f, 1.3f, 1.f, Kind::BandPass, 700.f, 2200.f, 0.7f, {0.03f, 0.3f, 0.f, 0.2f}, 67);
    s.noise(0.f, 0.5f, 0.6f, Kind::LowPass, 400.f, 400.f, 0.7f, {0.01f, 0.15f, 0.f, 0.1f}, 71);
    Dice dice(73);
    for (int i = 0; i < 14; ++i)
        s.sweep(0.15f + 0.85f * dice.roll(), 0.045f, 350.f + 150.f * dice.roll(), 1000.f, 0.03f, 0.12f,
                {0.004f, 0.015f, 0.f, 0.01f});
    return s.done(0.75f);
}

}  // namespace sl::clips
