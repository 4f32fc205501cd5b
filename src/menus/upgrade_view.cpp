// The upgrade view inside the garage: opening and closing it, and its start-up refresh.
#include <string>

#include "core/prefs_keys.h"
#include "menus/main_menu_controller.h"
#include "upgrades/upgrader.h"

namespace sl {
namespace {

// Looks up a per-car list whose length may differ from the others. A negative or too large index
// and an empty entry all give null, so callers need a single test.
template <class T>
T* at(std::vector<Ref<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

void showButton(const Ref<Button>& b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}

void showPicker(std::vector<Ref<ColorPicker>>& list, int index, bool shown) {
    if (ColorPicker* p = at(list, index)) p->gameObject().SetActive(shown);
}

}  // namespace

// Swaps the garage controls for the panel, picker and exits of car `count`. `closeUpgradeView`
// uses `count` again to hide them, so it must not change while the view is open.
void MainMenuController_Zell::openUpgradeView() {
    // The eleventh car has no upgrade steps: there is nothing to open.
    if (!at(upgradePanel, count)) return;
    setShown(upgradeParent, true);
    setShown(upgradeParentPanel, true);
    if (GameObject* panel = at(upgradePanel, count)) panel->SetActive(true);
    setShown(disableonUpgrade, false);
    showButton(simpleExit, false);
    showButton(ExitUpgradePanel, true);
    showButton(ExitUpgradeMain, true);
    showPicker(colorPickerList, count, true);
    UpgradePanel_Text();
    setShown(upgradeBtn, false);
    setShown(upgradeHide, false);
    setShown(property, true);
    tutorialOnUpgrade();
    // `tutorialOnUpgrade` has just moved state 10 to 11, the only state in which this delayed call
    // shows its hint.
    Invoke(&MainMenuController_Zell::upgradeTutorial, 0.5f);
}

// Leaves `upgradeHide` and `property` alone; `ButtonClick` sets those afterwards, since the two
// exits treat `property` differently.
void MainMenuController_Zell::closeUpgradeView() {
    showButton(simpleExit, true);
    showButton(ExitUpgradePanel, false);
    showButton(ExitUpgradeMain, false);
    if (GameObject* panel = at(upgradePanel, count)) panel->SetActive(false);
    setShown(upgradeParentPanel, false);
    setShown(upgradeParent, false);
    setShown(disableonUpgrade, true);
    showPicker(colorPickerList, count, false);
    setShown(upgradeBtn, true);
}

void MainMenuController_Zell::UpgradCarPrefrenceSetting() {
    PrefsStore& prefs = engine().prefs();
    Upgrader_Zell* upgrader = Upgrader_Zell::instance.get();
    for (int i = 0; i < static_cast<int>(speedText.size()); ++i) {
        const std::string c = std::to_string(i);
        auto pairOf = [&](std::vector<Ref<Text>>& texts, std::vector<Ref<Text>>& prices, const char* textKey,
                          const char* priceKey) {
            if (Text* t = at(texts, i)) t->text = prefs.GetString(textKey + c);
            if (Text* t = at(prices, i)) t->text = std::to_string(prefs.GetInt(priceKey + c));
        };
        pairOf(speedText, speedCoinsText, pref_keys::kSpeedText, pref_keys::kSpeedCoins);
        pairOf(nitroText, nitroCoinsText, pref_keys::kNitroText, pref_keys::kNitroCoins);
        pairOf(accelText, accelCoinsText, pref_keys::kAccelText, pref_keys::kAccelCoins);
        pairOf(steeringText, steeringCoinsText, pref_keys::kSteeringText, pref_keys::kSteeringCoins);
        const float fills[4] = {
            prefs.GetFloat(pref_keys::kSpeedFillBar + c), prefs.GetFloat(pref_keys::kNitroFillBar + c),
            prefs.GetFloat(pref_keys::kAccelFillBar + c), prefs.GetFloat(pref_keys::kStrFillBar + c)};
        if (upgrader) {
            std::vector<Ref<Image>>* bars[4] = {&upgrader->speedFillBar, &upgrader->nitroFillBar,
                                                &upgrader->accelFillBar, &upgrader->strFillBar};
            for (int k = 0; k < 4; ++k)
                if (Image* img = at(*bars[k], i)) img->setFillAmount(fills[k]);
        }
        std::vector<Ref<Image>>* own[4] = {&speedProperty, &nitroProperty, &accelProperty, &strProperty};
        for (int k = 0; k < 4; ++k)
            if (Image* img = at(*own[k], i)) img->setFillAmount(fills[k]);
    }
}

void MainMenuController_Zell::UpgradePanel_Text() {
    if (Text* t = at(speedText, count))
        t->text = engine().prefs().GetString(pref_keys::kSpeedText + std::to_string(count));
}

}  // namespace sl
