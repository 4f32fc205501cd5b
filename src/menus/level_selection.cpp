#include "menus/level_selection.h"

#include "core/across_scenes.h"
#include "core/first_run.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "menus/main_menu_controller.h"
#include "services/service_calls.h"

namespace sl {

bool levelselection_Zell::stuntMode() const {
    return LevelActive == scene_names::kLevelSelectionStunt;
}

void levelselection_Zell::Start() {
    PrefsStore& prefs = engine().prefs();
    LevelActive = engine().scenes().activeSceneName();
    engine().time().timeScale = 1.f;
    if (prefs.GetInt(pref_keys::kADD) == 1) ads::screenOpened();
    first_run::levelSelection(prefs);
    const char* keys[3] = {pref_keys::kEarn, pref_keys::kScore, pref_keys::kTotalStars};
    for (size_t i = 0; i < 3 && i < upperlayerText.size(); ++i)
        if (upperlayerText[i]) upperlayerText[i]->text = std::to_string(prefs.GetInt(keys[i]));
    setUpList();
    Invoke(&levelselection_Zell::Tutstats, 0.7f);
}

void levelselection_Zell::setUpList() {
    PrefsStore& prefs = engine().prefs();
    const bool stunt = stuntMode();
    prefs.SetInt(pref_keys::selectedLevel(stunt), AcrossScenes::selectedLevel.get());
    if (container) container->anchoredX = prefs.GetFloat(pref_keys::containerPos(stunt));
    const int unlocked = prefs.GetInt(pref_keys::unlock(stunt));
    for (size_t at = 0; at < levels.size(); ++at) {
        const bool open = static_cast<int>(at) <= unlocked;
        if (at < locked.size()) setShown(locked[at], !open);
        if (at < levels.size() && levels[at]) levels[at]->interactable = open;
    }
}

void levelselection_Zell::Update() {
    if (loadingfill) loadingfill->setFillAmount(loadingfill->fillAmount() + 0.2f * engine().time().deltaTime);
}

void levelselection_Zell::Tutstats() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) != 5) return;
    setShown(Tutstates, true);
    prefs.SetInt(pref_keys::kTutStates, 6);
}

void levelselection_Zell::levelClick(int number) {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) == 6) setShown(Tutstates, false);
    setShown(loading, true);
    if (stuntMode()) {
        prefs.SetInt(pref_keys::kSelectedLevelStunt, number);
        Invoke(&levelselection_Zell::ImpossobleScene, 3.f);
    } else {
        prefs.SetInt(pref_keys::kSelectedLevel, number);
        Invoke(&levelselection_Zell::SceneLaod, 3.f);
    }
}

void levelselection_Zell::SceneLaod() {
    engine().scenes().LoadScene(scene_names::kLevels);
}

void levelselection_Zell::ImpossobleScene() {
    engine().scenes().LoadScene(scene_names::kStuntLevels);
}

void levelselection_Zell::backBtn() {
    engine().scenes().LoadScene(scene_names::kMain);
    destroyMenuMusic();
}

}  // namespace sl
