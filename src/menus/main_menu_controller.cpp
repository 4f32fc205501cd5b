#include "menus/main_menu_controller.h"

namespace sl {

Ref<MainMenuController_Zell> MainMenuController_Zell::instance;

void MainMenuController_Zell::Awake() { instance = Ref<MainMenuController_Zell>(this); }

void destroyMenuMusic() {
    if (!MainMenuController_Zell::instance) return;
    if (auto& music = MainMenuController_Zell::instance->music) music->engine().Destroy(*music);
}

}  // namespace sl
