#include "platform/audio/music_fade.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace sl {

void MusicFade::OnEnable() {
    if (auto* source = gameObject().get<AudioSource>()) source->fade = 0.f;
}

void MusicFade::Update() {
    AudioSource* source = gameObject().get<AudioSource>();
    if (!source) return;
    float heard = givesWay && anotherScreenMusic() ? 0.f : 1.f;
    float step = seconds > 0.f ? engine().time().unscaledDeltaTime / seconds : 1.f;
    source->fade = moveTowards(source->fade, heard, step);
}

bool MusicFade::anotherScreenMusic() {
    for (MusicFade* other : engine().CachedObjectsOfType<MusicFade>())
        if (other != this && !other->givesWay) return true;
    return false;
}

}  // namespace sl
