#include "gameplay/game_play_controller.h"

namespace sl {

Ref<GamePlayController_Zell> GamePlayController_Zell::instance;
RunValue<int> GamePlayController_Zell::coins{0};

void GamePlayController_Zell::Awake() { instance = Ref<GamePlayController_Zell>(this); }

void GamePlayController_Zell::Claim2() { coins = coins.get() * 2; }

}  // namespace sl
