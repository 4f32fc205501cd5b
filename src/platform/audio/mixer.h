#pragma once
// Mixes every playing AudioSource of the scene into a stereo stream. It runs on the main thread: each
// frame the sources are read (restarts, one-shots, volume, pitch, mute) and the next stretch of
// sound is mixed. While the global pause is on, nothing is heard and nothing advances.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/ref.h"

namespace sl {

class Engine;

class Mixer {
public:
    Mixer(const ClipLibrary& clips, int outputRate);

    // Reads the sources of the scene: starts, restarts and stops voices and takes queued one-shots.
    void sync(Engine& engine);
    // Mixes `frames` stereo frames (interleaved) into `out`, replacing its contents.
    void mix(float* out, int frames, bool paused, float masterVolume);
    size_t voiceCount() const { return voices_.size() + oneShots_.size(); }

private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        std::string clipName;  // the name `clip` was found by: while the source names it, no lookup
        double position = 0;
        unsigned playCount = 0;
        bool playing = false;
        // Gain and pitch as last heard: changes glide over a mixed stretch instead of stepping
        // (a step is a click); a clip that starts over takes its values at once.
        float gain = 0.f, pitch = 1.f;
        bool started = true;
        const AudioSource* key = nullptr;  // the source it was made for
    };
    struct OneShot {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        double position = 0;
        float volume = 1;
    };
    // The clips hold nothing above 11 kHz; played at a higher output rate, the interpolation would
    // add mirror images above that. Two low-pass stages a channel take them away.
    struct LowPass {
        float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        float x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
        void tune(float hz, float q, int rate);
        float run(float x, int channel);
    };
    void removeImages(float* out, int frames);
    const ClipLibrary& clips_;
    int rate_;
    LowPass imageFilters_[2];
    // A scene holds a few dozen sources: a voice is found by a short walk, and the lists, kept from
    // frame to frame and sized up front, take no heap memory when a source is switched on mid-drive.
    std::vector<Voice> voices_;
    std::vector<OneShot> oneShots_;
};

}  // namespace sl
