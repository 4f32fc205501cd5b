#include "platform/audio/audio_system.h"

#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace sl {
namespace {

// Sound kept queued ahead of the speaker: enough to ride out a slow frame, short enough to feel instant.
constexpr double kQueuedSeconds = 0.07;

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::open(bool backgroundClips) {
    std::unique_ptr<AudioSystem> a(new AudioSystem());
    a->clips_ = std::make_unique<ClipLibrary>(backgroundClips ? ClipLibrary::Making::LongOnesInBackground
                                                              : ClipLibrary::Making::OnDemand);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 512;
        // The final 0 allows no format changes, so SDL converts if it must and the stream stays
        // stereo float, as the frame arithmetic in lateFrame expects.
        a->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (a->device_) {
            a->rate_ = have.freq;
            SDL_PauseAudioDevice(a->device_, 0);
        } else {
            log::info("no sound: ", SDL_GetError());
        }
    } else {
        log::info("no sound: ", SDL_GetError());
    }
    // Built after the device is opened, because the mixer tunes its filters to the output rate.
    a->mixer_ = std::make_unique<Mixer>(*a->clips_, a->rate_);
    return a;
}

AudioSystem::~AudioSystem() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::sceneLoaded(Engine& engine) {
    for (AudioSource* s : engine.CachedObjectsOfType<AudioSource>()) clips_->prepare(s->clip);
}

void AudioSystem::lateFrame(Engine& engine) {
    if (!restOfTheClipsAsked_) {
        clips_->makeTheRest();
        restOfTheClipsAsked_ = true;
    }
    mixer_->sync(engine);
    int frames;
    if (device_) {
        // A stereo float frame is 8 bytes. At 44100 Hz the target is 3087 frames, so 8000 queued
        // bytes count as 1000 frames and 2087 more are mixed.
        int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * 2));
        frames = static_cast<int>(kQueuedSeconds * rate_) - queued;
    } else {
        // Silent, but sounds still run their course so the game sees clips end.
        frames = static_cast<int>(engine.time().unscaledDeltaTime * rate_);
    }
    if (frames <= 0) return;
    buffer_.resize(static_cast<size_t>(frames) * 2);
    mixer_->mix(buffer_.data(), frames, engine.audio().paused, engine.audio().masterVolume);
    if (device_) SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(buffer_.size() * sizeof(float)));
}

}  // namespace sl
