/*
 * Builds the ground tracks' level scene, titled Racing, through the shared kit.
 */
#include "scenes/game_scenes.h"
#include "scenes/level_scene_kit.h"

namespace sl {

void buildLevelsScene(Engine& e) {
    buildLevelScene(e, LevelSceneMode{"ground", "Racing", "music"});
}

}  // namespace sl
