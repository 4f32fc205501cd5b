#pragma once
// The free-roam screen: the gift countdown, pause and steering choices, the gift announcement, the
// reward and pause panels (all routed to freeModeController_Zell).
#include "gameplay/free_mode_controller.h"
#include "platform/engine/engine.h"

namespace sl {

// The countdown "TimerText", "Paus" and the steering choices, bound to `c`.
void buildFreeRoamHud(GameObject& canvas, freeModeController_Zell& c);
// "girlPanel", "rewardPanel" and "pausPanel", bound to `c`.
void buildFreeRoamPanels(GameObject& canvas, freeModeController_Zell& c);

}  // namespace sl
