#include "upgrades/upgrade_preference_setter.h"

#include "upgrades/upgrade_tables.h"

namespace sl {

void writeUpgradeDefaults(PrefsStore& prefs) {
    if (prefs.HasKey(upgradeValueKey(UpgradeStat::Speed, 0))) return;
    // Group by group (values, texts, counters, prices per stat, then the bars), car 0 to 9 each.
    for (UpgradeStat stat : kUpgradeStats) {
        const bool asFloat = upgradeKeyNames(stat).floatValue;
        for (int c = 0; c < kUpgradeCars; ++c) {
            int value = upgradeSteps(stat, c).startValue;
            if (asFloat)
                prefs.SetFloat(upgradeValueKey(stat, c), static_cast<float>(value));
            else
                prefs.SetInt(upgradeValueKey(stat, c), value);
        }
        for (int c = 0; c < kUpgradeCars; ++c)
            prefs.SetString(upgradeTextKey(stat, c), upgradeSteps(stat, c).startText);
        for (int c = 0; c < kUpgradeCars; ++c) prefs.SetInt(upgradeCountKey(stat, c), 0);
        for (int c = 0; c < kUpgradeCars; ++c)
            prefs.SetInt(upgradePriceKey(stat, c), upgradeSteps(stat, c).startPrice);
    }
    for (UpgradeStat stat : kUpgradeStats)
        for (int c = 0; c < kUpgradeCars; ++c)
            prefs.SetFloat(upgradeBarKey(stat, c), upgradeSteps(stat, c).startBar);
}

void UpgardePrefrenceSetter_Zell::Start() {
    UpgradCarPrefrenceSetting();
}

void UpgardePrefrenceSetter_Zell::UpgradCarPrefrenceSetting() {
    writeUpgradeDefaults(engine().prefs());
}

}  // namespace sl
