/*
 * Builds the racing level list for the ground tracks through the shared kit.
 */
#include "scenes/game_scenes.h"
#include "scenes/level_list_kit.h"

namespace sl {

void buildLevelSelectionScene(Engine& e) {
    buildLevelList(e, "RACING", "ground", Color::hex(0x2D8CFF));
}

}  // namespace sl
