#pragma once
// The set-up shared by the two racing modes' level scenes: level slots, car templates, skies,
// cameras, the HUD, every panel of the level screen and the loading overlay, bound to one
// GamePlayController_Zell.
#include <string>

#include "platform/engine/engine.h"
#include "world/track_file.h"

namespace sl {

struct LevelSceneMode {
    std::string trackFolder;  // "ground" or "sky": assets/levels/<folder>/levelNN.json
    std::string title;        // shown on the loading overlay
    std::string music;        // the background music clip
    // One track to play instead of the folder's levels (a player's own), and the piece its car
    // starts at.
    const TrackSpec* track = nullptr;
    int startPiece = 0;
};

// Builds the whole level scene of one racing mode.
void buildLevelScene(Engine& e, const LevelSceneMode& mode);

}  // namespace sl
