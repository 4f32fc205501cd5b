#pragma once
// The small synthesiser the game's sounds are made with: band-limited additive tones (no partial
// above the clip's Nyquist frequency, so nothing aliases), filtered noise, drum voices and a light
// room. A looping clip is written round its end, so what sounds past the end is heard at the start
// and the loop has no seam.
#include <cstdint>
#include <vector>

#include "platform/audio/clip_library.h"

namespace sl::synth {

inline constexpr int kRate = 22050;

float noteHz(int semitonesFromA4);

// How a note starts and dies: a linear attack, an exponential decay towards `sustain` with time
// constant `decay` (seconds), and a linear release over the last `release` seconds.
struct Envelope {
    float attack = 0.005f, decay = 0.3f, sustain = 0.f, release = 0.02f;
    float at(float t, float length) const;
    // The envelope of a note of `length` seconds, sample by sample (one multiplication a sample).
    std::vector<float> shape(float length) const;
};

// A second-order filter (low-pass, high-pass or band-pass), run sample by sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float hz, float q);
    void retune(float hz);
    float run(float x);

private:
    Kind kind_;
    float q_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise from a fixed seed, -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    float next();

private:
    uint32_t state_;
};

class Synth {
public:
    Synth(float seconds, bool loop);
    size_t size() const { return out_.size(); }
    float seconds() const { return static_cast<float>(out_.size()) / kRate; }
    // Adds `v` at sample `i` (round the end for a loop; past the end of a one-shot is dropped).
    void add(long i, float v);
    std::vector<float>& samples() { return out_; }

    // Harmonics 1..n of `hz` with the amplitudes `partials`, optionally detuned by `cents` into a
    // pair (a chorus for pads).
    void tone(float start, float length, float hz, float volume, const std::vector<float>& partials,
              const Envelope& env, float cents = 0.f);
    // Noise through a filter whose centre glides from `fromHz` to `toHz`.
    void noise(float start, float length, float volume, Biquad::Kind kind, float fromHz, float toHz, float q,
               const Envelope& env, uint32_t seed);
    // A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glide` seconds.
    void sweep(float start, float length, float fromHz, float toHz, float glide, float volume,
               const Envelope& env);
    void kick(float start, float volume);
    void snare(float start, float volume, uint32_t seed);
    void hat(float start, float volume, bool open, uint32_t seed);
    // A small room: a few feedback combs and an all-pass, mixed in at `wet`.
    void room(float wet, float size = 1.f);
    // Scales to the given peak and returns the clip.
    AudioClip done(float peak);

private:
    std::vector<float> out_;
    bool loop_;
};

}  // namespace sl::synth
