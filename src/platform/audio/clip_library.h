#pragma once
// The game's sounds, synthesised the first time each is asked for (so start-up does not wait for
// music). Interface: "ui click" (also "click"), "coin tick" (also "coin"), "star", "finish",
// "intro". The car: "engine" and "engine_high" (seamless loops whose pitch follows the engine),
// "skid" and "nitro" (loops), "whoosh", "thud", "crash", "splash". Music, seamless loops:
// "menu_music", "music" (the first racing mode), "stunt_music", "level_music" (free roam).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sl {

struct AudioClip {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
};

class ClipLibrary {
public:
    // nullptr for an unknown name.
    const AudioClip* find(const std::string& name) const;
    // Every name find() knows, the alternative names included.
    static const std::vector<std::string>& names();

private:
    mutable std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace sl
