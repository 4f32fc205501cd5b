#include "upgrades/speed_readout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "upgrades/upgrade_tables.h"

namespace sl {

float rangeMiddle(std::string_view text) {
    std::string s(text);
    char* end = nullptr;
    float low = std::strtof(s.c_str(), &end);
    if (end == s.c_str()) return 0.f;
    size_t dash = s.find('-', static_cast<size_t>(end - s.c_str()));
    if (dash == std::string::npos) return 0.f;
    const char* from = s.c_str() + dash + 1;
    float high = std::strtof(from, &end);
    if (end == from || low <= 0.f || high < low) return 0.f;
    return (low + high) * 0.5f;
}

float speedReadoutScale(const PrefsStore& prefs, int selectedCar) {
    const int car = upgradeCarIndex(selectedCar);
    const float top = static_cast<float>(prefs.GetInt(upgradeValueKey(UpgradeStat::Speed, car)));
    // The step's range from the table, not the stored text: a fully upgraded stat stores "UPGRADED".
    const int step = std::clamp(prefs.GetInt(upgradeCountKey(UpgradeStat::Speed, car)), 0, kUpgradeSteps);
    const UpgradeSteps& table = upgradeSteps(UpgradeStat::Speed, car);
    const float shown = rangeMiddle(step == 0 ? table.startText : table.texts[static_cast<size_t>(step - 1)]);
    if (top <= 0.f || shown <= 0.f) return 1.f;
    return shown / top;
}

}  // namespace sl
