#pragma once
// First-run initialisation blocks. Each tests its sentinel key and, only when it is absent, writes
// its whole group (overwriting members that already exist). The owners call them at their steps.
#include "platform/engine/prefs_store.h"

namespace sl::first_run {

// Main menu, creation step: the car ownership keys, volumes, the menu car, the three totals (sentinel
// "Score") and the selected car.
void mainMenuBasics(PrefsStore& prefs);
// Main menu, later in its creation step: "Quality" 1 and "ADD" 1, each if absent.
void mainMenuQualityAndAds(PrefsStore& prefs);
// Main menu, end of its creation step: "_carParentPosChanger" 0.0 if absent.
void mainMenuCarStand(PrefsStore& prefs);
// Level selection: the level group (sentinel "SelectedLevel") and the list positions (sentinel
// "ContainerPos").
void levelSelection(PrefsStore& prefs);
// Level screen: "CarControl" with "CivicUnlock", then "Rateus", "LikePanel", "Next".
void levelScreen(PrefsStore& prefs);
// Free roam: "CarControl" only.
void freeRoam(PrefsStore& prefs);
// Game-services manager: "GPGLoggedIn".
void gameServices(PrefsStore& prefs);
// Upgrade panel: the four level families for all ten cars (sentinel "SpeedLevel0").
void upgradeLevels(PrefsStore& prefs);

}  // namespace sl::first_run
