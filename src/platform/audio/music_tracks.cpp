// The game's music, synthesised: four eight-bar loops, one for the menus, one for each racing mode
// and one for free roam. Each is written round its end, so it loops without a seam.
#include <vector>

#include "platform/audio/generated_clips.h"
#include "platform/audio/synth.h"

namespace sl::clips {
namespace {

using synth::Biquad;
using synth::Envelope;
using synth::noteHz;
using synth::Synth;

// A chord of the progression: three pad notes and the bass root (semitones from A4).
struct Chord {
    int notes[3];
    int bass;
};

// Entry k is the strength of harmonic k + 1, so a longer list that falls slowly sounds brighter:
// kPad stops at the fourth harmonic, kGuitar goes on to the tenth.
const std::vector<float> kPad = {1.f, 0.35f, 0.18f, 0.08f};
const std::vector<float> kPluck = {1.f, 0.5f, 0.3f, 0.2f, 0.12f, 0.08f};
const std::vector<float> kBass = {1.f, 0.6f, 0.35f, 0.2f, 0.1f};
const std::vector<float> kLead = {1.f, 0.45f, 0.3f, 0.2f, 0.14f, 0.1f, 0.07f};
// The zeros leave out harmonics 2 and 4, and the odd ones that remain give a hollow, bell-like
// tone. Synth::tone spends no oscillator on a zero entry.
const std::vector<float> kBell = {1.f, 0.f, 0.3f, 0.f, 0.1f};
const std::vector<float> kGuitar = {1.f, 0.7f, 0.55f, 0.45f, 0.35f, 0.28f, 0.22f, 0.18f, 0.14f, 0.1f};

// Eight bars of `bpm`, and the times of beats in it.
struct Song {
    // Seconds per beat. It must stay declared above `s`, because members are initialised in
    // declaration order and `s` takes its length from it.
    float beat;
    Synth s;
    // Eight bars of four beats are 32 beats: at 92 bpm a beat is 0.652 s and the clip about 20.9
    // s. `true` makes the clip a loop, so notes may run past its end.
    explicit Song(float bpm) : beat(60.f / bpm), s(beat * 32.f, true) {}
    // Bars and beats both count from 0. At 124 bpm, bar 3 beat 3.5 is 15.5 beats in, or 7.5 s.
    float at(int bar, float beatInBar) const { return (static_cast<float>(bar) * 4.f + beatInBar) * beat; }
    // With a decay of 0 the chord holds its full level between the slow attack and the release;
    // the 7 cents split each note into a detuned pair.
    void pad(int bar, float beats, const Chord& c, float volume) {
        for (int n : c.notes)
            s.tone(at(bar, 0.f), beats * beat, noteHz(n), volume, kPad, {0.3f, 0.f, 1.f, 0.45f}, 7.f);
    }
    // The length is in seconds, not beats, so a pluck rings equally long at any tempo. A sustain
    // of 0 lets it die away by itself.
    void pluck(float time, int note, float volume, const std::vector<float>& partials = kPluck) {
        s.tone(time, 0.45f, noteHz(note), volume, partials, {0.003f, 0.16f, 0.f, 0.05f});
    }
    void bass(float time, float beats, int note, float volume) {
        s.tone(time, beats * beat, noteHz(note), volume, kBass, {0.005f, 0.25f, 0.5f, 0.04f});
    }
    void lead(float time, float beats, int note, float volume) {
        s.tone(time, beats * beat, noteHz(note), volume, kLead, {0.01f, 0.3f, 0.55f, 0.08f}, 4.f);
    }
};

}  // namespace

// Calm and warm: pads, a plucked arpeggio, a soft pulse.
AudioClip menuMusic() {
    Song m(92.f);
    const Chord chords[8] = {{{-16, -12, -9}, -28}, {{-19, -16, -12}, -31}, {{-11, -7, -4}, -23},
                             {{-9, -5, -2}, -21},   {{-16, -12, -9}, -28},  {{-12, -9, -5}, -24},
                             {{-11, -7, -4}, -23},  {{-9, -5, -2}, -21}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar];
        // 4.2 beats is a little more than the bar, so each chord fades out under the next one's
        // attack, and the last bar's chord wraps round under the first.
        m.pad(bar, 4.2f, c, 0.16f);
        m.bass(m.at(bar, 0.f), 1.9f, c.bass, 0.3f);
        m.bass(m.at(bar, 2.f), 1.9f, c.bass + 12, 0.2f);
        // Indexes into the chord's three notes, one for each eighth note; the + 12 below plays
        // them an octave above the pad.
        const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e)
            m.pluck(m.at(bar, static_cast<float>(e) * 0.5f), c.notes[order[e]] + 12, e % 2 ? 0.09f : 0.13f);
        m.s.kick(m.at(bar, 0.f), 0.35f);
        m.s.kick(m.at(bar, 2.f), 0.28f);
        for (int e = 0; e < 4; ++e) m.s.hat(m.at(bar, static_cast<float>(e) + 0.5f), 0.05f, false, 100u + e);
    }
    // The reverb works on what is already in the buffer, so it has to follow the last note. done
    // comes after it, as it scales the finished mix and empties the buffer.
    m.s.room(0.3f, 1.1f);
    return m.s.done(0.5f);
}

// Driving four-on-the-floor in A minor with an octave bass and a lead riff.
AudioClip raceMusic() {
    Song m(124.f);
    const Chord chords[4] = {
        {{-12, -9, -5}, -24}, {{-16, -12, -9}, -28}, {{-9, -5, -2}, -21}, {{-14, -10, -7}, -26}};
    // Semitones from A, one row for even bars and one for odd bars; the + 12 where they are played
    // lifts them an octave, so 0 sounds as A5, 880 Hz.
    const int riff[2][8] = {{0, 3, 7, 3, 5, 3, 0, -2}, {0, 3, 7, 10, 7, 5, 3, 5}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        for (int b = 0; b < 4; ++b) {
            float t = m.at(bar, static_cast<float>(b));
            m.s.kick(t, 0.55f);
            // Beats 1 and 3, counted from 0. The seed changes with every hit (201 to 231), so no
            // two snares share the same noise.
            if (b % 2) m.s.snare(t, 0.32f, 200u + static_cast<uint32_t>(bar * 4 + b));
            for (int q = 0; q < 4; ++q)
                m.s.hat(t + static_cast<float>(q) * m.beat * 0.25f, q == 2 ? 0.07f : 0.035f, false,
                        300u + static_cast<uint32_t>(q));
            m.bass(t, 0.45f, c.bass, 0.3f);
            m.bass(t + m.beat * 0.5f, 0.45f, c.bass + 12, 0.22f);
            for (int n : c.notes) m.pluck(t + m.beat * 0.5f, n, 0.07f);
        }
        // In bar 7 this hit starts at 15.24 s and lasts 0.25 s, just past the clip's 15.48 s, so
        // its last few milliseconds land at the start of the loop.
        if (bar % 4 == 3) m.s.hat(m.at(bar, 3.5f), 0.08f, true, 400);
        // The lead waits for the second pass through the four chords, which keeps the two halves
        // of the loop apart.
        if (bar >= 4)
            for (int e = 0; e < 8; ++e)
                m.lead(m.at(bar, static_cast<float>(e) * 0.5f), 0.45f, riff[bar % 2][e] + 12, 0.1f);
    }
    m.s.room(0.15f, 0.9f);
    return m.s.done(0.5f);
}

// Heavier and faster: chugging power chords in E minor.
AudioClip stuntMusic() {
    Song m(134.f);
    // Each chord is a root, its fifth (+7) and its octave (+12), with no third; the bass is 12
    // below the root. Keep that spacing when changing a chord.
    const Chord chords[4] = {
        {{-17, -10, -5}, -29}, {{-21, -14, -9}, -33}, {{-14, -7, -2}, -26}, {{-19, -12, -7}, -31}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        for (int e = 0; e < 8; ++e) {
            float t = m.at(bar, static_cast<float>(e) * 0.5f);
            for (int n : c.notes)
                m.s.tone(t, m.beat * 0.45f, noteHz(n), 0.07f, kGuitar, {0.003f, 0.12f, 0.35f, 0.03f});
            m.bass(t, 0.45f, c.bass, 0.28f);
            // Kicks fall on all four beats, and e == 5 adds one on the off-beat after the third.
            if (e % 2 == 0 || e == 5) m.s.kick(t, 0.5f);
            if (e == 2 || e == 6) m.s.snare(t, 0.36f, 500u + static_cast<uint32_t>(bar * 8 + e));
            m.s.hat(t, 0.04f, false, 600u + static_cast<uint32_t>(e));
        }
        if (bar % 2 == 0) m.s.hat(m.at(bar, 0.f), 0.1f, true, 700);
        if (bar >= 4) m.lead(m.at(bar, 0.f), 3.8f, c.notes[2] + 12, 0.08f);
    }
    m.s.room(0.12f, 0.8f);
    return m.s.done(0.5f);
}

// Relaxed groove in G major with off-beat chords and a bell melody.
AudioClip roamMusic() {
    Song m(104.f);
    const Chord chords[4] = {
        {{-14, -10, -7}, -26}, {{-17, -14, -10}, -29}, {{-9, -5, -2}, -21}, {{-7, -3, 0}, -19}};
    const int melody[8] = {4, 7, 9, 12, 11, 9, 7, 4};  // above G: B, D, E, G, F#, E, D, B
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = chords[bar % 4];
        m.s.kick(m.at(bar, 0.f), 0.5f);
        m.s.kick(m.at(bar, 1.5f), 0.35f);
        m.s.kick(m.at(bar, 2.f), 0.45f);
        m.s.snare(m.at(bar, 1.f), 0.28f, 800u + static_cast<uint32_t>(bar));
        m.s.snare(m.at(bar, 3.f), 0.28f, 900u + static_cast<uint32_t>(bar));
        for (int e = 0; e < 8; ++e) {
            // Odd eighths come 0.08 of a beat late, about 46 ms at this tempo. Only the hats are
            // shifted; the chords below stay on the exact off-beat.
            float swing = e % 2 ? 0.08f : 0.f;
            m.s.hat(m.at(bar, static_cast<float>(e) * 0.5f + swing), e % 2 ? 0.035f : 0.05f, false,
                    1000u + static_cast<uint32_t>(e));
        }
        for (int b = 0; b < 4; ++b)
            for (int n : c.notes) m.pluck(m.at(bar, static_cast<float>(b) + 0.5f), n + 12, 0.06f);
        m.bass(m.at(bar, 0.f), 1.4f, c.bass, 0.32f);
        // The three bass notes end at beats 1.4, 1.95 and 3.9, each before the next begins, so the
        // low end never overlaps within the bar.
        m.bass(m.at(bar, 1.5f), 0.45f, c.bass + 7, 0.22f);
        m.bass(m.at(bar, 2.f), 1.9f, c.bass + 12, 0.25f);
        // Every second bar plays four melody notes, starting two further on each time: bar 1 takes
        // entries 0 to 3, bar 3 takes 2 to 5, bar 5 takes 4 to 7, and bar 7 takes 6, 7, 0, 1. The
        // - 2 moves the offsets from G to A4, which noteHz counts from.
        if (bar % 2 == 1)
            for (int e = 0; e < 4; ++e)
                m.pluck(m.at(bar, static_cast<float>(e)), melody[(bar / 2 * 2 + e) % 8] - 2, 0.13f, kBell);
    }
    m.s.room(0.25f, 1.f);
    return m.s.done(0.5f);
}

}  // namespace sl::clips
