#include "core/across_scenes.h"

#include "platform/engine/engine.h"

namespace sl {

RunValue<int> AcrossScenes::selectedLevel{0};
RunValue<int> AcrossScenes::coins{0};
RunValue<int> AcrossScenes::Loading_Index{0};
Ref<GameObject> AcrossScenes::menuMusic;
RunValue<std::optional<OwnTrackPlay>> AcrossScenes::ownTrack{std::nullopt};

void destroyMenuMusic() {
    if (GameObject* music = AcrossScenes::menuMusic.get()) music->engine().Destroy(*music);
}

}  // namespace sl
