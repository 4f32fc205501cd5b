#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sl {
namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318530718f;

float noteHz(int semitonesFromA4) {
    return 440.f * std::pow(2.f, semitonesFromA4 / 12.f);
}

struct Synth {
    std::vector<float> out;
    explicit Synth(float seconds) : out(static_cast<size_t>(seconds * kRate), 0.f) {}

    // A plucked tone: a few harmonics under a fast attack and an exponential decay. The phase turns
    // and the decay falls by the same step every sample, so both advance by one multiplication (in
    // double, so many seconds of steps do not drift) rather than a sin and an exp per sample; the
    // second and third harmonics follow from the first.
    void tone(float start, float length, float hz, float volume, float decay = 6.f, float brightness = 0.4f) {
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
        const double step = static_cast<double>(kTau) * hz / kRate, turnCos = std::cos(step),
                     turnSin = std::sin(step);
        const double fall = std::exp(-static_cast<double>(decay) / kRate);
        double sinPhase = 0.0, cosPhase = 1.0, fade = 1.0;
        for (size_t i = 0; i < n && a + i < out.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            float env =
                std::min(1.f, t * 200.f) * static_cast<float>(fade) * std::min(1.f, (length - t) * 40.f);
            double second = 2.0 * sinPhase * cosPhase, third = sinPhase * (3.0 - 4.0 * sinPhase * sinPhase);
            float s = static_cast<float>(sinPhase + brightness * second + brightness * 0.4 * third);
            out[a + i] += s * env * volume;
            double nextSin = sinPhase * turnCos + cosPhase * turnSin;
            cosPhase = cosPhase * turnCos - sinPhase * turnSin;
            sinPhase = nextSin;
            fade *= fall;
        }
    }
    void noise(float start, float length, float volume, float decay, uint32_t seed, float lowpass) {
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(length * kRate);
        float y = 0.f;
        for (size_t i = 0; i < n && a + i < out.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            float w = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
            y += (w - y) * lowpass;
            float t = static_cast<float>(i) / kRate;
            out[a + i] += y * std::exp(-t * decay) * volume;
        }
    }
    AudioClip done(float peak = 0.9f) {
        float m = 0.f;
        for (float s : out) m = std::max(m, std::fabs(s));
        if (m > 0.f)
            for (float& s : out) s *= peak / m;
        return {kRate, std::move(out)};
    }
};

AudioClip click() {
    Synth s(0.06f);
    s.tone(0, 0.06f, 1800.f, 1.f, 70.f, 0.2f);
    s.noise(0, 0.02f, 0.4f, 200.f, 7, 0.6f);
    return s.done(0.6f);
}

AudioClip coin() {
    Synth s(0.35f);
    s.tone(0, 0.08f, noteHz(14), 1.f, 20.f, 0.3f);     // B5
    s.tone(0.07f, 0.28f, noteHz(19), 1.f, 9.f, 0.3f);  // E6
    return s.done(0.7f);
}

AudioClip star() {
    Synth s(0.7f);
    const int notes[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i) s.tone(i * 0.07f, 0.7f - i * 0.07f, noteHz(notes[i]), 0.8f, 5.f, 0.25f);
    return s.done(0.75f);
}

AudioClip finish() {
    Synth s(1.6f);
    const int notes[] = {3, 7, 10, 15};  // C major arpeggio up to C6
    for (int i = 0; i < 4; ++i) s.tone(i * 0.12f, 0.5f, noteHz(notes[i]), 0.9f, 5.f);
    for (int n : {3, 7, 10, 15}) s.tone(0.5f, 1.1f, noteHz(n), 0.5f, 2.5f);
    return s.done(0.8f);
}

AudioClip nitro() {
    Synth s(0.9f);
    size_t n = s.out.size();
    uint32_t seed = 99;
    float y = 0.f;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        float w = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
        float cutoff = 0.05f + 0.4f * std::min(1.f, t * 3.f);  // the whoosh opens up
        y += (w - y) * cutoff;
        float env = std::min(1.f, t * 12.f) * std::exp(-t * 2.5f);
        s.out[i] = y * env;
    }
    return s.done(0.7f);
}

// One second of engine at 60 Hz firing: whole cycles, so the loop has no seam.
AudioClip engine() {
    const float hz = 60.f;
    Synth s(1.f);
    size_t n = s.out.size();
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float phase = std::fmod(hz * t, 1.f);
        float saw = 2.f * phase - 1.f;
        float pulse = std::sin(kTau * hz * 0.5f * t) * 0.5f;
        float rumble = std::sin(kTau * hz * 2.f * t) * 0.3f;
        s.out[i] = saw * 0.5f + pulse + rumble;
    }
    // A gentle low-pass softens the saw; run it twice around the loop so it wraps cleanly.
    float y = 0.f;
    for (int pass = 0; pass < 2; ++pass)
        for (float& v : s.out) v = y += (v - y) * 0.25f;
    return s.done(0.6f);
}

// Four bars at 112 bpm: I-V-vi-IV in C with a bass, a kick and hats. It loops seamlessly.
AudioClip music() {
    const float beat = 60.f / 112.f;
    const float bar = beat * 4.f;
    Synth s(bar * 4.f);
    const int chords[4][3] = {{-9, -5, -2}, {-2, 2, 5}, {0, 3, 7}, {-4, 0, 3}};  // C G Am F (A4 = 0)
    const int bass[4] = {-21, -14, -12, -16};
    for (int b = 0; b < 4; ++b) {
        float t0 = b * bar;
        for (int k = 0; k < 3; ++k)
            for (int hit = 0; hit < 4; ++hit)
                s.tone(t0 + hit * beat, beat * 0.95f, noteHz(chords[b][k]), 0.12f, 3.f, 0.3f);
        for (int hit = 0; hit < 8; ++hit)
            s.tone(t0 + hit * beat * 0.5f, beat * 0.45f, noteHz(bass[b]), 0.35f, 6.f, 0.6f);
        for (int hit = 0; hit < 4; ++hit) {
            float t = t0 + hit * beat;
            s.tone(t, 0.18f, 55.f, 0.6f, 18.f, 0.1f);
            s.noise(t + beat * 0.5f, 0.05f, 0.12f, 60.f, 11u + static_cast<uint32_t>(hit), 0.9f);
        }
        // A little melody on top, one note a beat.
        const int melody[4][4] = {{3, 7, 10, 7}, {5, 2, 10, 9}, {7, 12, 10, 7}, {5, 3, 0, 2}};
        for (int hit = 0; hit < 4; ++hit)
            s.tone(t0 + hit * beat, beat * 0.9f, noteHz(melody[b][hit] + 12), 0.16f, 4.f, 0.2f);
    }
    return s.done(0.55f);
}

}  // namespace

const std::vector<std::string>& ClipLibrary::names() {
    static const std::vector<std::string> n = {"click", "coin", "star", "finish", "nitro", "engine", "music"};
    return n;
}

const AudioClip* ClipLibrary::find(const std::string& name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return &it->second;
    static const std::pair<const char*, AudioClip (*)()> makers[] = {
        {"click", click}, {"coin", coin},     {"star", star},   {"finish", finish},
        {"nitro", nitro}, {"engine", engine}, {"music", music},
    };
    for (auto& [n, make] : makers)
        if (name == n) return &clips_.emplace(name, make()).first->second;
    return nullptr;
}

}  // namespace sl
