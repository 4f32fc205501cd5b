/*
 * Hands three settings to the shared buildLevelScene, which does the building.
 */
#include "scenes/game_scenes.h"
#include "scenes/level_scene_kit.h"

namespace sl {

void buildImpossibleStuntsScene(Engine& e) {
    buildLevelScene(e, LevelSceneMode{"sky", "Impossible Stunts", "stunt_music"});
}

}  // namespace sl
