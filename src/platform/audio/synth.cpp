/*
 * Mixes notes, noise and drum hits into one sample buffer and turns it into a clip. Tones,
 * filtered noise and pitch sweeps each work out an envelope for the whole note first, then send
 * their samples through Synth::add, which wraps or drops whatever falls outside the buffer; the
 * drums are built from sweeps and noise. The reverb reads the buffer as it stands, so it belongs
 * after the notes it should cover. Synth::done scales the mix and empties the buffer, so it must
 * be the last call.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl::synth {
namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kHighestPartial = 0.45f * kRate;  // below the clip's Nyquist frequency

long sampleAt(float seconds) {
    return std::lround(seconds * kRate);
}

}  // namespace

// Equal temperament: 12 semitones double the frequency, so 12 gives 880 Hz and -12 gives 220 Hz.
float noteHz(int semitonesFromA4) {
    return 440.f * std::pow(2.f, static_cast<float>(semitonesFromA4) / 12.f);
}

// The three stages are multiplied together, and a stage whose time is 0 counts as 1, which also
// avoids dividing by zero. With no decay, `sustain` has no effect.
float Envelope::at(float t, float length) const {
    float a = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    float d = 1.f;
    if (decay > 0.f && t > attack) d = sustain + (1.f - sustain) * std::exp(-(t - attack) / decay);
    float r = release > 0.f ? std::clamp((length - t) / release, 0.f, 1.f) : 1.f;
    return a * d * r;
}

std::vector<float> Envelope::shape(float length) const {
    long n = std::max(0l, sampleAt(length));
    std::vector<float> out(static_cast<size_t>(n));
    long attackEnd = sampleAt(attack), releaseStart = n - sampleAt(release);
    // `excess` is the part of the level still above sustain. Multiplying it by `fall` once a
    // sample replaces a call to exp: with a decay of 0.12 s it is down to 0.37 after 2646 samples.
    float fall = decay > 0.f ? std::exp(-1.f / (decay * kRate)) : 1.f, excess = 1.f;
    for (long i = 0; i < n; ++i) {
        float v;
        // An attack that rounds to 0 samples never enters this branch, so the division is by at
        // least 1.
        if (i < attackEnd) {
            v = static_cast<float>(i) / static_cast<float>(attackEnd);
        } else {
            v = decay > 0.f ? sustain + (1.f - sustain) * excess : 1.f;
            excess *= fall;
        }
        // The ramp is applied on top of the attack or decay and ends one step above zero on the
        // last sample. If the release is longer than the note, releaseStart is negative and the
        // ramp covers the whole note.
        if (i >= releaseStart && release > 0.f) v *= static_cast<float>(n - i) / (release * kRate);
        out[static_cast<size_t>(i)] = v;
    }
    return out;
}

Biquad::Biquad(Kind kind, float hz, float q) : kind_(kind), q_(q) {
    retune(hz);
}

// Changes only the coefficients and keeps the stored past samples, so the filter can glide in the
// middle of a sound without restarting. The clamp, 10 Hz to 10584 Hz, keeps sin(w) and so alpha
// above zero for a positive q.
void Biquad::retune(float hz) {
    float w = kTau * std::clamp(hz, 10.f, 0.48f * kRate) / kRate;
    float cw = std::cos(w), alpha = std::sin(w) / (2.f * q_);
    float a0 = 1.f + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1.f - cw) * 0.5f / a0;
            b1_ = (1.f - cw) / a0;
            b2_ = b0_;
            break;
        case Kind::HighPass:
            b0_ = (1.f + cw) * 0.5f / a0;
            b1_ = -(1.f + cw) / a0;
            b2_ = b0_;
            break;
        // Gain is 1 at the centre frequency whatever q is; q only sets how narrow the band is.
        case Kind::BandPass:
            b0_ = alpha / a0;
            b1_ = 0.f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.f * cw / a0;
    a2_ = (1.f - alpha) / a0;
}

float Biquad::run(float x) {
    // All coefficients were already divided by a0 in retune, so none is needed here. The history
    // below must shift oldest first, or x2_ and y2_ would receive the new values.
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// An xorshift generator: a state of 0 would stay 0, and the + 1 in the constructor keeps seed 0
// away from it. The top 24 bits fit a float exactly and are scaled to run from -1 to just under 1.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
}

// At least one sample is allocated, so the modulus in add has a divisor even for a length of 0.
Synth::Synth(float seconds, bool loop)
    : out_(static_cast<size_t>(std::max(1l, sampleAt(seconds))), 0.f), loop_(loop) {}

void Synth::add(long i, float v) {
    long n = static_cast<long>(out_.size());
    if (i >= 0 && i < n) {
        out_[static_cast<size_t>(i)] += v;
    } else if (loop_) {
        // The second modulus brings negative positions into range: with n = 100, -3 gives 97 and
        // 205 gives 5.
        out_[static_cast<size_t>(((i % n) + n) % n)] += v;
    }
}

namespace {

// Up to `kLanes` phasors turned together: a fixed count the compiler runs side by side (unused
// lanes have no amplitude).
template <size_t kLanes>
struct PhasorBank {
    alignas(32) float x[kLanes] = {}, y[kLanes] = {}, c[kLanes] = {}, s[kLanes] = {}, amp[kLanes] = {};
    void set(size_t k, float w, float phase, float a) {
        x[k] = std::cos(phase);
        y[k] = std::sin(phase);
        c[k] = std::cos(w);
        s[k] = std::sin(w);
        amp[k] = a;
    }
    // Returns the height of each phasor before turning it. `nx` is held back because the new y
    // still needs the old x.
    float next() {
        float sum = 0.f;
        for (size_t k = 0; k < kLanes; ++k) sum += y[k] * amp[k];
        for (size_t k = 0; k < kLanes; ++k) {
            float nx = x[k] * c[k] - y[k] * s[k];
            y[k] = x[k] * s[k] + y[k] * c[k];
            x[k] = nx;
        }
        return sum;
    }
    void renormalise() {
        for (size_t k = 0; k < kLanes; ++k) {
            // Rounding slowly changes each phasor's length, so it is scaled back to 1. The floor
            // of 1e-12 keeps the unused lanes, which are all zero, from becoming NaN.
            float m = 1.f / std::sqrt(std::max(x[k] * x[k] + y[k] * y[k], 1e-12f));
            x[k] *= m;
            y[k] *= m;
        }
    }
};

template <size_t kLanes>
void runBank(PhasorBank<kLanes>& bank, Synth& out, long a, long n, const std::vector<float>& shape,
             float volume) {
    for (long i = 0; i < n; ++i) {
        out.add(a + i, bank.next() * shape[static_cast<size_t>(i)] * volume);
        if ((i & 1023) == 1023) bank.renormalise();
    }
}

}  // namespace

void Synth::tone(float start, float length, float hz, float volume, const std::vector<float>& partials,
                 const Envelope& env, float cents) {
    long a = sampleAt(start), n = sampleAt(length);
    // 7 cents turn 220 Hz into 220.89 and 219.11 Hz, which beat against each other about 1.8 times
    // a second.
    const float detunes[2] = {std::pow(2.f, cents / 1200.f), std::pow(2.f, -cents / 1200.f)};
    int voices = cents != 0.f ? 2 : 1;
    // One rotating phasor per partial (no sine calls), all turned together sample by sample.
    struct Partial {
        float w, phase, amp;
    };
    std::vector<Partial> lanes;
    for (int d = 0; d < voices; ++d)
        for (size_t k = 0; k < partials.size(); ++k) {
            float f = hz * static_cast<float>(k + 1) * detunes[d];
            // The limit is 9922.5 Hz. For a 1568 Hz note, harmonic 6 (9408 Hz) is kept and
            // harmonic 7 (10976 Hz) is dropped.
            if (f >= kHighestPartial || partials[k] == 0.f) continue;
            // The different starting phases keep the partials' crests from lining up into one
            // sharp peak. Dividing by the number of voices keeps a detuned pair from being louder
            // than a single voice.
            lanes.push_back(
                {kTau * f / kRate, static_cast<float>(k) * 1.7f, partials[k] / static_cast<float>(voices)});
        }
    std::vector<float> shape = env.shape(length);
    auto fill = [&](auto& bank, size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) bank.set(k - from, lanes[k].w, lanes[k].phase, lanes[k].amp);
        runBank(bank, *this, a, n, shape, volume);
    };
    // Lanes are taken 16 at a time, and a group of 8 or fewer uses the smaller bank: 20 lanes run
    // as 16 and then 4. Each bank adds to the buffer, so the order does not matter.
    for (size_t from = 0; from < lanes.size(); from += 16) {
        size_t to = std::min(lanes.size(), from + 16);
        if (to - from <= 8) {
            PhasorBank<8> bank;
            fill(bank, from, to);
        } else {
            PhasorBank<16> bank;
            fill(bank, from, to);
        }
    }
}

void Synth::noise(float start, float length, float volume, Biquad::Kind kind, float fromHz, float toHz,
                  float q, const Envelope& env, uint32_t seed) {
    long a = sampleAt(start), n = sampleAt(length);
    Noise white(seed);
    Biquad filter(kind, fromHz, q);
    std::vector<float> shape = env.shape(length);
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Retuning costs several maths calls, so it happens every 16 samples. The glide is even in
        // pitch and takes the whole length: from 2200 to 1600 Hz it passes 1876 Hz halfway.
        if ((i & 15) == 0 && fromHz != toHz) filter.retune(fromHz * std::pow(toHz / fromHz, t / length));
        add(a + i, filter.run(white.next()) * shape[static_cast<size_t>(i)] * volume);
    }
}

void Synth::sweep(float start, float length, float fromHz, float toHz, float glide, float volume,
                  const Envelope& env) {
    long a = sampleAt(start), n = sampleAt(length);
    float phase = 0.f;
    std::vector<float> shape = env.shape(length);
    for (long i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = fromHz * std::pow(toHz / fromHz, std::min(1.f, t / glide));
        // The phase is summed step by step because the frequency keeps changing; computing it from
        // f * t would bend the pitch wrongly. Wrapping it keeps the float precise.
        phase += kTau * f / kRate;
        if (phase > kTau) phase -= kTau;
        add(a + i, std::sin(phase) * shape[static_cast<size_t>(i)] * volume);
    }
}

// A sine dropping from 150 to 45 Hz makes the body, and 12 ms of noise at a quarter of the volume
// makes the click of the beater.
void Synth::kick(float start, float volume) {
    sweep(start, 0.32f, 150.f, 45.f, 0.09f, volume, {0.002f, 0.12f, 0.f, 0.03f});
    noise(start, 0.012f, volume * 0.25f, Biquad::Kind::LowPass, 2500.f, 2500.f, 0.7f,
          {0.f, 0.004f, 0.f, 0.002f}, 3);
}

void Synth::snare(float start, float volume, uint32_t seed) {
    noise(start, 0.22f, volume, Biquad::Kind::BandPass, 2200.f, 1600.f, 0.8f, {0.001f, 0.06f, 0.f, 0.03f},
          seed);
    sweep(start, 0.12f, 230.f, 180.f, 0.05f, volume * 0.5f, {0.001f, 0.04f, 0.f, 0.02f});
}

void Synth::hat(float start, float volume, bool open, uint32_t seed) {
    float length = open ? 0.25f : 0.06f;
    noise(start, length, volume, Biquad::Kind::HighPass, 7000.f, 7000.f, 0.7f,
          {0.001f, open ? 0.09f : 0.018f, 0.f, 0.01f}, seed);
}

void Synth::room(float wet, float size) {
    const size_t n = out_.size();
    constexpr size_t kCombs = 4;
    const size_t combDelays[kCombs] = {557, 593, 641, 677};
    const size_t passDelays[2] = {113, 171};
    std::vector<float> wetOut(n, 0.f);
    // The four combs run side by side; a loop runs round twice and keeps the second turn, so the
    // reverb's tail wraps into the start.
    std::vector<float> lines[kCombs];
    size_t pos[kCombs] = {}, delay[kCombs];
    float damp[kCombs] = {};
    for (size_t c = 0; c < kCombs; ++c) {
        // `size` stretches only the comb delays: 557 samples at size 1.1 become 612. The minimum
        // of 1 keeps every line non-empty.
        delay[c] = std::max<size_t>(1, static_cast<size_t>(static_cast<float>(combDelays[c]) * size));
        lines[c].assign(delay[c], 0.f);
    }
    int turns = loop_ ? 2 : 1;
    for (int turn = 0; turn < turns; ++turn)
        for (size_t i = 0; i < n; ++i) {
            float sum = 0.f;
            for (size_t c = 0; c < kCombs; ++c) {
                float y = lines[c][pos[c]];
                // A low-pass inside the feedback, so high tones die sooner than low ones. Feeding
                // back 0.8 of it, less than 1, is what makes the echoes fade.
                damp[c] = y * 0.6f + damp[c] * 0.4f;
                lines[c][pos[c]] = out_[i] + damp[c] * 0.8f;
                if (++pos[c] == delay[c]) pos[c] = 0;
                sum += y;
            }
            wetOut[i] = sum * 0.25f;
        }
    for (size_t d : passDelays) {
        std::vector<float> line(d, 0.f);
        size_t p = 0;
        for (int turn = 0; turn < turns; ++turn)
            for (size_t i = 0; i < n; ++i) {
                float in = wetOut[i];
                float buffered = line[p];
                line[p] = in + buffered * 0.5f;
                if (++p == d) p = 0;
                // wetOut is the input of both turns, so it may be overwritten only on the last
                // one; the turn before just fills the delay line with the tail.
                if (turn == turns - 1) wetOut[i] = -in * 0.5f + buffered;
            }
    }
    for (size_t i = 0; i < n; ++i) out_[i] += wetOut[i] * wet;
}

AudioClip Synth::done(float peak) {
    float m = 0.f;
    for (float s : out_) m = std::max(m, std::fabs(s));
    // Volumes given to the notes are only relative, since the loudest sample always ends up at
    // `peak`. A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0.f)
        for (float& s : out_) s *= peak / m;
    AudioClip clip;
    clip.sampleRate = kRate;
    clip.setSamples(out_);
    out_ = {};
    return clip;
}

}  // namespace sl::synth
