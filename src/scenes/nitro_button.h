#pragma once
#include "platform/engine/engine.h"

namespace sl {

// The nitro button "NOS" on `uiCanvas` with its radial gauge "fillNos", the gauge background
// "fillBg" and the Booster_Zell that presses the boost of the driving controls on `controlsCanvas`
// and pulls the chase camera of `chaseCamera` back.
void buildNitroButton(GameObject& controlsCanvas, GameObject& uiCanvas, GameObject& chaseCamera);

}  // namespace sl
