/*
 * Replaces the controller's `skyboxes` on enabling, unless its own list is empty or there is no
 * controller.
 */
#include "gameplay/level_skies.h"

#include "gameplay/game_play_controller.h"

namespace sl {

void LevelSkies::OnEnable() {
    if (GamePlayController_Zell* c = GamePlayController_Zell::instance.get())
        if (!skies.empty()) c->skyboxes = skies;
}

}  // namespace sl
