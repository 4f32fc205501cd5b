#include "gameplay/free_mode_controller.h"

#include "gameplay/game_time_text.h"

namespace sl {

Ref<freeModeController_Zell> freeModeController_Zell::instance;

void freeModeController_Zell::Awake() {}
void freeModeController_Zell::Start() {}
void freeModeController_Zell::Update() {}
void freeModeController_Zell::ButtonClick(GameObject&) {}
void freeModeController_Zell::girlOk() {}
void freeModeController_Zell::GiftReward() {}
void freeModeController_Zell::RewardOK() {}
void freeModeController_Zell::ChangeSkyboxes() {}
void freeModeController_Zell::carControl() {}

}  // namespace sl
