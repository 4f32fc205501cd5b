#pragma once
// A sound source: a clip (by name, see the mixer's generated clips), volume, mute, loop and pitch.
// While the engine's global audio pause is on, no source is heard.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace sl {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::string clip, bool loop = false) : clip(std::move(clip)), loop(loop) {}

    std::string clip;
    float volume = 1.f;
    float fade = 1.f;  // the share of `volume` heard while a music fades in or out (MusicFade)
    float pitch = 1.f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clipName);
    bool isPlaying() const { return playing_; }
    // Bumped on every Play, so the mixer restarts the clip from its start.
    unsigned playCount() const { return playCount_; }
    // One-shot clips waiting for the mixer.
    std::vector<std::string>& pendingOneShots() { return oneShots_; }
    // The mixer reports that a non-looping clip ended.
    void finished() { playing_ = false; }

    void Awake() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { playing_ = false; }

private:
    bool playing_ = false;
    unsigned playCount_ = 0;
    std::vector<std::string> oneShots_;
};

}  // namespace sl
