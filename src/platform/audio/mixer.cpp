#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace sl {

void Mixer::sync(Engine& engine) {
    for (auto& [key, v] : voices_) v.playing = false;
    for (AudioSource* s : engine.CachedObjectsOfType<AudioSource>()) {
        Voice& v = voices_[s];
        if (v.source.get() != s) v = Voice{Ref<AudioSource>(s), nullptr, 0, s->playCount() - 1, false};
        const AudioClip* clip = clips_.find(s->clip);
        if (clip != v.clip || s->playCount() != v.playCount) {
            // A new Play starts the clip over.
            v.clip = clip;
            v.position = 0;
            v.playCount = s->playCount();
        }
        v.playing = s->isActiveAndEnabled() && s->isPlaying() && v.clip;
        for (const std::string& name : s->pendingOneShots())
            if (const AudioClip* c = clips_.find(name))
                oneShots_.push_back({Ref<AudioSource>(s), c, 0, s->volume});
        s->pendingOneShots().clear();
    }
    std::erase_if(voices_, [](auto& entry) { return !entry.second.source; });
}

void Mixer::mix(float* out, int frames, bool paused, float master) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    if (paused) return;
    for (auto& [key, v] : voices_) {
        AudioSource* s = v.source.get();
        if (!v.playing || !s || !v.clip || v.clip->samples.empty()) continue;
        const auto& data = v.clip->samples;
        const double step = std::max(0.01f, s->pitch) * v.clip->sampleRate / rate_;
        const float gain = s->mute ? 0.f : s->volume * master;
        const double length = static_cast<double>(data.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!s->loop) {
                    v.playing = false;
                    s->finished();
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            size_t a = static_cast<size_t>(v.position);
            size_t b = a + 1 < data.size() ? a + 1 : (s->loop ? 0 : a);
            float t = static_cast<float>(v.position - static_cast<double>(a));
            float sample = (data[a] + (data[b] - data[a]) * t) * gain;
            out[i * 2] += sample;
            out[i * 2 + 1] += sample;
            v.position += step;
        }
    }
    for (OneShot& o : oneShots_) {
        const auto& data = o.clip->samples;
        AudioSource* s = o.source.get();
        const double step = o.clip->sampleRate / static_cast<double>(rate_);
        const float gain = (s && s->mute) ? 0.f : o.volume * master;
        for (int i = 0; i < frames && o.position < static_cast<double>(data.size()); ++i) {
            float sample = data[static_cast<size_t>(o.position)] * gain;
            out[i * 2] += sample;
            out[i * 2 + 1] += sample;
            o.position += step;
        }
    }
    std::erase_if(oneShots_,
                  [](const OneShot& o) { return o.position >= static_cast<double>(o.clip->samples.size()); });
    // A soft limit keeps several loud sounds from clipping harshly.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace sl
