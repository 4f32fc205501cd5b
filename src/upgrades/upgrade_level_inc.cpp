#include "upgrades/upgrade_level_inc.h"

#include <string>

#include "core/first_run.h"
#include "core/prefs_keys.h"

namespace sl {

void UpgradeLevelInc::Start() {
    first_run::upgradeLevels(engine().prefs());
    StartSpeed();
    StarNitro();
    StarAccel();
    StarStr();
}

void UpgradeLevelInc::StartSpeed() {
    showStored(speedLevel, pref_keys::kSpeedLevel);
}
void UpgradeLevelInc::StarNitro() {
    showStored(nitroLevel, pref_keys::kNitroLevel);
}
void UpgradeLevelInc::StarAccel() {
    showStored(accelLevel, pref_keys::kAccelLevel);
}
void UpgradeLevelInc::StarStr() {
    showStored(strLevel, pref_keys::kStrLevel);
}

void UpgradeLevelInc::SpeedClick(int number) {
    click(speedLevel, pref_keys::kSpeedLevel, pref_keys::kSpeedCoins, number);
}
void UpgradeLevelInc::NitroClick(int number) {
    click(nitroLevel, pref_keys::kNitroLevel, pref_keys::kNitroCoins, number);
}
void UpgradeLevelInc::AccelClick(int number) {
    click(accelLevel, pref_keys::kAccelLevel, pref_keys::kAccelCoins, number);
}
void UpgradeLevelInc::StrClick(int number) {
    click(strLevel, pref_keys::kStrLevel, pref_keys::kSteeringCoins, number);
}

void UpgradeLevelInc::showStored(std::array<Marks, 10>& marks, const char* levelKey) {
    for (size_t c = 0; c < marks.size(); ++c) {
        int level = engine().prefs().GetInt(levelKey + std::to_string(c));
        // A level outside the row, or an empty slot, shows nothing. Marks are only switched on
        // here, never off.
        if (level >= 0 && static_cast<size_t>(level) < marks[c].size() &&
            marks[c][static_cast<size_t>(level)])
            marks[c][static_cast<size_t>(level)]->SetActive(true);
    }
}

void UpgradeLevelInc::click(std::array<Marks, 10>& marks, const char* levelKey, const char* priceKey,
                            int number) {
    if (number < 0 || number > 9) return;
    PrefsStore& prefs = engine().prefs();
    const std::string car = std::to_string(number);
    if (prefs.GetInt(pref_keys::kEarn) < prefs.GetInt(priceKey + car)) return;
    int level = prefs.GetInt(levelKey + car) + 1;
    if (level >= 5) {
        prefs.SetInt(levelKey + car, 4);
        return;
    }
    prefs.SetInt(levelKey + car, level);
    if (level < 1) return;
    Marks& row = marks[static_cast<size_t>(number)];
    for (auto& mark : row)
        if (mark) mark->SetActive(false);
    if (static_cast<size_t>(level) < row.size() && row[static_cast<size_t>(level)])
        row[static_cast<size_t>(level)]->SetActive(true);
}

}  // namespace sl
