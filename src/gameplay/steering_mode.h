#pragma once
// The steering choice shared by the level and free-roam screens: "CarControl" 0 is the left/right
// buttons, 1 tilt, 3 the steering wheel. The buttons shown are the choices the player can switch to.
#include "platform/engine/engine.h"

namespace sl {

class PrefsStore;
class VehicleController;

// The stored choice at a screen's start. 0 and 1 set the buttons and the global steering settings;
// any other value leaves the scene's buttons and the run's settings as they are.
void applyStoredSteeringMode(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& LRbtn);
// "Tilday": store 1, hide the tilt and wheel choices, offer the buttons; tilt on, wheel off.
void chooseTiltSteering(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& steeringbtn,
                        const Ref<GameObject>& LRbtn);
// "LRbtn": store 0, offer tilt, hide the buttons choice; tilt and wheel off.
void chooseButtonSteering(Engine& e, const Ref<GameObject>& tildaybtn, const Ref<GameObject>& LRbtn);
// The stored upgrade values of selected car `carIndex` given to its vehicle controller (a car without
// upgrade keys of its own uses the last upgrade car's, see upgradeCarIndex).
void applyUpgradeValues(VehicleController& vehicle, const PrefsStore& prefs, int carIndex);

}  // namespace sl
