// The main menu's steps of the first-run tutorial: the welcome and "Play" hints, the garage
// confirmation, and the upgrade view's hints (states 0 to 4 and 10 to 16).
#include "core/prefs_keys.h"
#include "menus/main_menu_controller.h"

namespace sl {

void MainMenuController_Zell::TutState() {
    PrefsStore& prefs = engine().prefs();
    if (!prefs.HasKey(pref_keys::kTutStates)) {
        if (!TutStates.empty()) setShown(TutStates[0], true);
        prefs.SetInt(pref_keys::kTutStates, 0);
    }
    if (prefs.GetInt(pref_keys::kTutStates) == 1) {
        if (TutStates.size() > 1) setShown(TutStates[1], true);
        prefs.SetInt(pref_keys::kTutStates, 2);
    }
}

void MainMenuController_Zell::UpgradeState() {
    if (engine().prefs().GetInt(pref_keys::kTutStates) == 10 && TutStates.size() > 2)
        setShown(TutStates[2], true);
}

void MainMenuController_Zell::upgradeTutorial() {
    if (engine().prefs().GetInt(pref_keys::kTutStates) == 11 && TutStates.size() > 4)
        setShown(TutStates[4], true);
}

void MainMenuController_Zell::StateOK() {
    PrefsStore& prefs = engine().prefs();
    engine().time().timeScale = 1.f;
    for (auto& hint : TutStates) setShown(hint, false);
    int state = prefs.GetInt(pref_keys::kTutStates);
    if (state == 0 && prefs.HasKey(pref_keys::kTutStates)) {
        prefs.SetInt(pref_keys::kTutStates, 1);
        Invoke(&MainMenuController_Zell::TutState, 0.05f);
    } else if (state == 12) {
        prefs.SetInt(pref_keys::kTutStates, 13);
    } else if (state == 14) {
        prefs.SetInt(pref_keys::kTutStates, 15);
    }
    state = prefs.GetInt(pref_keys::kTutStates);
    if (state == 13 && TutStates.size() > 6) setShown(TutStates[6], true);
    if (state == 15 && TutStates.size() > 8) setShown(TutStates[8], true);
}

void MainMenuController_Zell::playTutorialOnPlay() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) != 2) return;
    if (TutStates.size() > 1) setShown(TutStates[1], false);
    prefs.SetInt(pref_keys::kTutStates, 3);
    if (TutStates.size() > 3) setShown(TutStates[3], true);
    prefs.SetInt(pref_keys::kTutStates, 4);
}

void MainMenuController_Zell::tutorialOnUpgrade() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) != 10) return;
    if (TutStates.size() > 2) setShown(TutStates[2], false);
    prefs.SetInt(pref_keys::kTutStates, 11);
}

void MainMenuController_Zell::tutorialOnUpgradeExit() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) != 15) return;
    if (TutStates.size() > 8) setShown(TutStates[8], false);
    prefs.SetInt(pref_keys::kTutStates, 16);
}

}  // namespace sl
