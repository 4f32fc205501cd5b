#include "menus/mode_selection.h"

#include "core/across_scenes.h"
#include "core/prefs_keys.h"
#include "core/scene_names.h"
#include "menus/main_menu_controller.h"
#include "services/service_calls.h"

namespace sl {

void modeselection_Zell::Start() {
    PrefsStore& prefs = engine().prefs();
    engine().time().timeScale = 1.f;
    if (prefs.GetInt(pref_keys::kADD) == 1) ads::screenOpened();
    const char* keys[3] = {pref_keys::kEarn, pref_keys::kScore, pref_keys::kTotalStars};
    for (size_t i = 0; i < 3 && i < upperlayerText.size(); ++i)
        if (upperlayerText[i]) upperlayerText[i]->text = std::to_string(prefs.GetInt(keys[i]));
    Invoke(&modeselection_Zell::Tutstats, 1.f);
}

void modeselection_Zell::Update() {
    if (loadingfill) loadingfill->setFillAmount(loadingfill->fillAmount() + 0.2f * engine().time().deltaTime);
}

void modeselection_Zell::Tutstats() {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) != 4) return;
    setShown(Tutstates, true);
    prefs.SetInt(pref_keys::kTutStates, 5);
}

void modeselection_Zell::SceneLoad(const std::string& sceneStatus) {
    PrefsStore& prefs = engine().prefs();
    if (prefs.GetInt(pref_keys::kTutStates) == 5) setShown(Tutstates, false);
    if (prefs.GetInt(pref_keys::kADD) == 1 && prefs.GetInt(pref_keys::kTutStates) > 15) ads::ShowSequence(1);
    setShown(loading, true);
    StartCoroutine(loadAfterPause(sceneStatus));
}

// The name is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle during the wait. The wait ignores the time scale.
Routine modeselection_Zell::loadAfterPause(std::string sceneName) {
    co_await WaitRealtime{4.0};
    engine().scenes().LoadScene(sceneName);
}

void modeselection_Zell::FreeMode() {
    setShown(loading, true);
    engine().scenes().LoadScene(scene_names::kFreeModeIndex);
}

void modeselection_Zell::back() {
    engine().scenes().LoadScene(scene_names::kMain);
    destroyMenuMusic();
}

}  // namespace sl
