#include "platform/audio/audio_source.h"

namespace sl {

void AudioSource::Play() {
    playing_ = true;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
}

void AudioSource::PlayOneShot(const std::string& clipName) {
    oneShots_.push_back(clipName);
}

}  // namespace sl
