#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace sl {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kClipTop = 10000.f;  // Hz: just under half the clips' 22,050 Hz
}  // namespace

Mixer::Mixer(const ClipLibrary& clips, int outputRate) : clips_(clips), rate_(outputRate) {
    // A fourth-order Butterworth: the two stages' Q.
    imageFilters_[0].tune(kClipTop, 0.5412f, rate_);
    imageFilters_[1].tune(kClipTop, 1.3066f, rate_);
    voices_.reserve(64);
    oneShots_.reserve(32);
}

void Mixer::LowPass::tune(float hz, float q, int rate) {
    // The cutoff is held below half the output rate, where the filter would break down. At 22050
    // Hz the requested 10000 becomes 9922.5, while at 44100 Hz it is unchanged.
    float w = kTau * std::min(hz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
    float cw = std::cos(w), alpha = std::sin(w) / (2.f * q), a0 = 1.f + alpha;
    b0 = (1.f - cw) * 0.5f / a0;
    b1 = (1.f - cw) / a0;
    b2 = b0;
    a1 = -2.f * cw / a0;
    a2 = (1.f - alpha) / a0;
}

float Mixer::LowPass::run(float x, int c) {
    float y = b0 * x + b1 * x1[c] + b2 * x2[c] - a1 * y1[c] - a2 * y2[c];
    // The older history slot must be filled before the newer one is overwritten.
    x2[c] = x1[c];
    x1[c] = x;
    y2[c] = y1[c];
    y1[c] = y;
    return y;
}

void Mixer::removeImages(float* out, int frames) {
    if (rate_ < 30000) return;  // at the clips' own rate there are no images to remove
    for (int i = 0; i < frames * 2; ++i) {
        // Samples are interleaved, so the low bit of the index picks the channel and each keeps
        // its own filter history.
        int c = i & 1;
        out[i] = imageFilters_[1].run(imageFilters_[0].run(out[i], c), c);
    }
}

void Mixer::sync(Engine& engine) {
    for (Voice& v : voices_) v.playing = false;
    for (AudioSource* s : engine.CachedObjectsOfType<AudioSource>()) {
        auto found = std::find_if(voices_.begin(), voices_.end(), [s](const Voice& v) { return v.key == s; });
        Voice& v = found != voices_.end() ? *found : voices_.emplace_back();
        if (v.source.get() != s) {
            v = Voice{Ref<AudioSource>(s), nullptr, {}, 0, s->playCount() - 1, false};
            v.key = s;
        }
        const bool wanted = s->isActiveAndEnabled() && s->isPlaying();
        // A clip is synthesised the first time a source plays it, not because a silent source names it.
        // A voice that does not play stands still, so learning of a new clip once it plays is the same;
        // one whose clip is still being made in the background starts when it is ready.
        const AudioClip* clip = v.clip;
        if (wanted && !(v.clip && v.clipName == s->clip)) {
            clip = clips_.findIfReady(s->clip);
            if (clip) v.clipName = s->clip;
        }
        if (clip != v.clip || s->playCount() != v.playCount) {
            // A new Play starts the clip over.
            v.clip = clip;
            v.position = 0;
            v.playCount = s->playCount();
            v.started = true;
        }
        v.playing = wanted && v.clip;
        for (const std::string& name : s->pendingOneShots())
            if (const AudioClip* c = clips_.find(name))
                oneShots_.push_back({Ref<AudioSource>(s), c, 0, s->volume});
        s->pendingOneShots().clear();
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.source; });
}

void Mixer::mix(float* out, int frames, bool paused, float master) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.f);
    if (paused) return;
    for (Voice& v : voices_) {
        AudioSource* s = v.source.get();
        if (!v.playing || !s || !v.clip || v.clip->samples.empty()) continue;
        const auto& data = v.clip->samples;
        const float rateRatio = static_cast<float>(v.clip->sampleRate) / static_cast<float>(rate_);
        const float gain = s->mute ? 0.f : s->volume * s->fade * master;
        const float pitch = std::max(0.01f, s->pitch);
        if (v.started) {
            v.gain = gain;
            v.pitch = pitch;
            v.started = false;
        }
        const float gainStep = (gain - v.gain) / static_cast<float>(frames);
        const float pitchStep = (pitch - v.pitch) / static_cast<float>(frames);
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
            v.gain += gainStep;
            v.pitch += pitchStep;
            const float da = data[a], db = data[b];
            float sample = (da + (db - da) * t) * (v.gain * AudioClip::kUnit);
            out[i * 2] += sample;
            out[i * 2 + 1] += sample;
            v.position += static_cast<double>(v.pitch * rateRatio);
        }
        v.gain = gain;
        v.pitch = pitch;
    }
    for (OneShot& o : oneShots_) {
        const auto& data = o.clip->samples;
        AudioSource* s = o.source.get();
        const double step = o.clip->sampleRate / static_cast<double>(rate_);
        const float gain = (s && s->mute) ? 0.f : o.volume * master;
        for (int i = 0; i < frames && o.position < static_cast<double>(data.size()); ++i) {
            size_t a = static_cast<size_t>(o.position);
            const float here = data[a], next = a + 1 < data.size() ? data[a + 1] : 0.f;
            float t = static_cast<float>(o.position - static_cast<double>(a));
            float sample = (here + (next - here) * t) * (gain * AudioClip::kUnit);
            out[i * 2] += sample;
            out[i * 2 + 1] += sample;
            o.position += step;
        }
    }
    std::erase_if(oneShots_,
                  [](const OneShot& o) { return o.position >= static_cast<double>(o.clip->samples.size()); });
    removeImages(out, frames);
    // A soft limit keeps several loud sounds from clipping harshly.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace sl
