#include "scenes/game_scenes.h"

#include "core/scene_names.h"

namespace sl {

void registerGameScenes(Engine& e) {
    using namespace scene_names;
    auto& s = e.scenes();
    s.Register(kSplash, buildSplashScene);
    s.Register(kMain, buildMainScene);
    s.Register(kModeSelection, buildModeSelectionScene);
    s.Register(kLevelSelection, buildLevelSelectionScene);
    s.Register(kFreeMode, buildFreeModeScene);
    s.Register(kLevelSelectionStunt, buildStuntLevelSelectionScene);
    s.Register(kLevels, buildLevelsScene);
    s.Register(kStuntLevels, buildImpossibleStuntsScene);
    s.Register(kVehicleSelection, buildVehicalSelectionScene);
    s.Register(kTrackEditor, buildTrackEditorScene);
    s.Register(kMyTracks, buildMyTracksScene);
    s.Register(kPlayTrack, buildPlayTrackScene);
}

}  // namespace sl
