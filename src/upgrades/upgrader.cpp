#include "upgrades/upgrader.h"

#include <string>

#include "core/prefs_keys.h"
#include "upgrades/upgrade_tables.h"
#include "upgrades/upgrade_view_host.h"

namespace sl {

Ref<Upgrader_Zell> Upgrader_Zell::instance;

namespace {

// Returns null for an index outside the list, so callers can skip a label or bar that the scene
// does not supply.
template <class T>
T* at(std::vector<Ref<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

}  // namespace

void Upgrader_Zell::Awake() {
    instance = Ref<Upgrader_Zell>(this);
}

void Upgrader_Zell::Start() {
    instance = Ref<Upgrader_Zell>(this);
}

void Upgrader_Zell::ButtonClick(Button& btn) {
    UpgradeViewHost* menu = UpgradeViewHost::current.get();
    if (!menu) return;
    const int c = menu->count;
    std::optional<UpgradeStat> chosen = upgradeStatForButton(btn.gameObject().name());
    if (!chosen || c < 0 || c >= kUpgradeCars) return;
    const UpgradeStat stat = *chosen;
    PrefsStore& prefs = engine().prefs();

    const std::string priceKey = upgradePriceKey(stat, c);
    const int priceNow = prefs.GetInt(priceKey);
    if (prefs.GetInt(pref_keys::kEarn) < priceNow) {
        setShown(menu->lowBalancePanel, true);
        return;
    }
    const std::string countKey = upgradeCountKey(stat, c);
    const int k = prefs.GetInt(countKey);
    if (k < 0 || k > kUpgradeSteps) return;

    std::vector<Ref<Text>>* rangeLabels[4] = {&menu->speedText, &menu->nitroText, &menu->accelText,
                                              &menu->steeringText};
    std::vector<Ref<Text>>* priceLabels[4] = {&menu->speedCoinsText, &menu->nitroCoinsText,
                                              &menu->accelCoinsText, &menu->steeringCoinsText};
    std::vector<Ref<Image>>* bars[4] = {&speedFillBar, &nitroFillBar, &accelFillBar, &strFillBar};
    const size_t s = static_cast<size_t>(stat);
    Text* rangeLabel = at(*rangeLabels[s], c);
    Text* priceLabel = at(*priceLabels[s], c);

    if (k == kUpgradeSteps) {
        prefs.SetInt(priceKey, 0);
        prefs.SetString(upgradeTextKey(stat, c), "UPGRADED");
        if (rangeLabel) rangeLabel->text = "UPGRADED";
        if (priceLabel) priceLabel->text = "0";
        return;
    }

    if (c == 0 && k == 0 && (stat == UpgradeStat::Speed || stat == UpgradeStat::Steering)) {
        const int waiting = stat == UpgradeStat::Speed ? 11 : 13;
        if (prefs.GetInt(pref_keys::kTutStates) == waiting) {
            menu->showTutorialHint(stat == UpgradeStat::Speed ? 4 : 6, false);
            prefs.SetInt(pref_keys::kTutStates, waiting + 1);
        }
        Invoke(&Upgrader_Zell::StateController, 0.2f);
    }

    const UpgradeSteps& steps = upgradeSteps(stat, c);
    const size_t step = static_cast<size_t>(k);
    if (upgradeKeyNames(stat).floatValue)
        prefs.SetFloat(upgradeValueKey(stat, c), static_cast<float>(steps.values[step]));
    else
        prefs.SetInt(upgradeValueKey(stat, c), steps.values[step]);
    prefs.SetInt(pref_keys::kEarn, prefs.GetInt(pref_keys::kEarn) - priceNow);
    setShown(menu->upGradedPanel, true);
    if (prefs.GetInt(pref_keys::kEarn) < 1) prefs.SetInt(pref_keys::kEarn, 0);
    prefs.SetFloat(upgradeBarKey(stat, c), kUpgradeStepBars[step]);
    if (Image* bar = at(*bars[s], c)) bar->setFillAmount(prefs.GetFloat(upgradeBarKey(stat, c)));
    menu->TotalCoinsTextUpdate();
    prefs.SetInt(priceKey, priceNow + steps.increments[step]);
    prefs.SetString(upgradeTextKey(stat, c), steps.texts[step]);
    if (rangeLabel) rangeLabel->text = prefs.GetString(upgradeTextKey(stat, c));
    if (priceLabel) priceLabel->text = std::to_string(prefs.GetInt(priceKey));
    prefs.SetInt(countKey, k + 1);
}

void Upgrader_Zell::StateController() {
    UpgradeViewHost* menu = UpgradeViewHost::current.get();
    if (!menu) return;
    int state = engine().prefs().GetInt(pref_keys::kTutStates);
    if (state == 12) menu->showTutorialHint(5, true);
    if (state == 14) menu->showTutorialHint(7, true);
}

}  // namespace sl
