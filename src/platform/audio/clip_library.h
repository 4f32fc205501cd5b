#pragma once
// The game's sounds, synthesised at start: "click", "coin", "star", "finish", "nitro", "engine"
// (a seamless loop; its pitch follows the car) and "music" (a few bars of chords over a beat).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sl {

struct AudioClip {
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
};

// Clips are synthesised the first time they are asked for, so start-up does not wait for music.
class ClipLibrary {
public:
    // nullptr for an unknown name.
    const AudioClip* find(const std::string& name) const;
    static const std::vector<std::string>& names();

private:
    mutable std::unordered_map<std::string, AudioClip> clips_;
};

}  // namespace sl
