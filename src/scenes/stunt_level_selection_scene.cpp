/*
 * Builds the stunt level list through the shared buildLevelList, titled STUNTS.
 */
#include "scenes/game_scenes.h"
#include "scenes/level_list_kit.h"

namespace sl {

void buildStuntLevelSelectionScene(Engine& e) {
    buildLevelList(e, "STUNTS", "sky", Color::hex(0x8E44AD));
}

}  // namespace sl
