#pragma once
// Mixes every playing AudioSource of the scene into a stereo stream. It runs on the main thread: each
// frame the sources are read (restarts, one-shots, volume, pitch, mute) and the next stretch of
// sound is mixed. While the global pause is on, nothing is heard and nothing advances.
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/ref.h"

namespace sl {

class Engine;

class Mixer {
public:
    Mixer(const ClipLibrary& clips, int outputRate) : clips_(clips), rate_(outputRate) {}

    // Reads the sources of the scene: starts, restarts and stops voices and takes queued one-shots.
    void sync(Engine& engine);
    // Mixes `frames` stereo frames (interleaved) into `out`, replacing its contents.
    void mix(float* out, int frames, bool paused, float masterVolume);
    size_t voiceCount() const { return voices_.size() + oneShots_.size(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        double position = 0;
        unsigned playCount = 0;
        bool playing = false;
    };
    struct OneShot {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        double position = 0;
        float volume = 1;
    };
    const ClipLibrary& clips_;
    int rate_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::vector<OneShot> oneShots_;
};

}  // namespace sl
