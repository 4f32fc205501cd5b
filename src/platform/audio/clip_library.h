#pragma once
// The game's sounds, synthesised the first time each is asked for (so start-up does not wait for
// music). Interface: "ui click" (also "click"), "coin tick" (also "coin"), "star", "finish",
// "intro". The car: "engine" and "engine_high" (seamless loops whose pitch follows the engine),
// "skid" and "nitro" (loops), "whoosh", "thud", "crash", "splash". Music, seamless loops:
// "menu_music", "music" (the first racing mode), "stunt_music", "level_music" (free roam).
//
// The long clips (the music and the car's loops) take tens of milliseconds each to make. Where the
// target has threads they can be made on a thread of the library's own from the start, and a voice
// that asks for one still being made starts once it is ready (a few frames later); short sounds are
// always made on demand, at once.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sl {

struct AudioClip {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
};

class ClipLibrary {
public:
    enum class Making { OnDemand, LongOnesInBackground };
    explicit ClipLibrary(Making making = Making::OnDemand);
    ~ClipLibrary();  // waits for a clip being made
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // The clip, made now if need be (waiting for it if the background is making it); nullptr for an
    // unknown name.
    const AudioClip* find(const std::string& name) const;
    // The clip if it is ready; nothing yet while the background is still making it.
    const AudioClip* findIfReady(const std::string& name) const;
    // Every name find() knows, the alternative names included.
    static const std::vector<std::string>& names();

private:
    const AudioClip* lookUp(const std::string& name, bool wait) const;
    void makeLongOnes();

    mutable std::mutex mutex_;
    mutable std::condition_variable made_;
    mutable std::unordered_map<std::string, AudioClip> clips_;  // element addresses stay put
    std::vector<std::string> pending_;  // long clips the background has yet to make, in order
    bool stop_ = false;
    std::thread maker_;
};

}  // namespace sl
