#pragma once
// The game's sounds, synthesised the first time each is asked for (so start-up does not wait for
// music). Interface: "ui click" (also "click"), "coin tick" (also "coin"), "star", "finish",
// "intro". The car: "engine" and "engine_high" (seamless loops whose pitch follows the engine),
// "skid" and "nitro" (loops), "whoosh", "thud", "crash", "splash". Music, seamless loops:
// "menu_music", "music" (the first racing mode), "stunt_music", "level_music" (free roam).
//
// The long clips (the music and the car's loops) take tens of milliseconds each to make. Where the
// target has threads they are made on a thread of the library's own, never on the caller's: first
// the ones asked for (a scene just built prepares the clips its sources name; a voice asks when it
// plays), in the order asked, and, once the game lets it (after its first frame is out), the car's
// loops at a lower priority, so that the start competes with nothing it does not play yet. A music
// track is made only once asked for: the tracks a session never plays take no memory. A voice that
// asks for one still being made starts once it is ready (a few frames later); short sounds are
// always made on demand, at once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sl {

struct AudioClip {
    int sampleRate = 22050;
    // Mono, 16-bit (-32767..32767 for -1..1): what a sound file holds, in half the memory of floats
    // (the music and the loops of a session are some eighty seconds).
    std::vector<int16_t> samples;
    static constexpr float kUnit = 1.f / 32767.f;
    float at(size_t i) const { return static_cast<float>(samples[i]) * kUnit; }
    // The samples as -1..1 floats.
    std::vector<float> floats() const;
    // Sets the samples from -1..1 floats: clamped, to the nearest step.
    void setSamples(const std::vector<float>& values);
};

class ClipLibrary {
public:
    enum class Making { OnDemand, LongOnesInBackground };
    explicit ClipLibrary(Making making = Making::OnDemand);
    ~ClipLibrary();  // waits for a clip being made
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip, made now if need be (waiting for it if the background is making it, and asking for
    // it first); nullptr for an unknown name.
    const AudioClip* find(const std::string& name) const;
    // The clip if it is ready; nothing yet while the background is still making it, which it then
    // makes next.
    const AudioClip* findIfReady(const std::string& name) const;
    // With background making: the long clip is made next, after the ones asked for before it.
    // Nothing for a short clip, an unknown name or on-demand making.
    void prepare(const std::string& name) const;
    // With background making: once the clips asked for are made, the background goes on to the
    // car's loops if nobody asked for them yet, at a lower priority.
    void makeTheRest();
    // The long clips the background has made, in the order it made them.
    std::vector<std::string> madeInOrder() const;
    // Every name find() knows, the alternative names included.
    static const std::vector<std::string>& names();

private:
    const AudioClip* lookUp(const std::string& name, bool wait) const;
    // Queues a long clip not made yet after the ones asked for (taking it from the rest if it waits
    // there); true while it is pending.
    bool askLocked(const std::string& name) const;
    void makeLongOnes();

    mutable std::mutex mutex_;
    mutable std::condition_variable made_, work_;
    mutable std::unordered_map<std::string, AudioClip> clips_;  // element addresses stay put
    mutable std::deque<std::string> asked_;  // long clips asked for and not yet made, in order
    mutable std::vector<std::string> rest_;  // long clips nobody has asked for yet, in order
    std::string making_;                     // the long clip the background is making now
    std::vector<std::string> madeInOrder_;
    bool restAllowed_ = false;
    bool stop_ = false;
    std::thread maker_;
};

}  // namespace sl
