#pragma once
// The scene set-ups of the game and their registration in build order.
#include "platform/engine/engine.h"

namespace sl {

void registerGameScenes(Engine& engine);

void buildSplashScene(Engine& e);
void buildMainScene(Engine& e);
void buildModeSelectionScene(Engine& e);
void buildLevelSelectionScene(Engine& e);
void buildFreeModeScene(Engine& e);
void buildStuntLevelSelectionScene(Engine& e);
void buildLevelsScene(Engine& e);
void buildImpossibleStuntsScene(Engine& e);
void buildVehicalSelectionScene(Engine& e);
void buildTrackEditorScene(Engine& e);
void buildMyTracksScene(Engine& e);
void buildPlayTrackScene(Engine& e);

}  // namespace sl
