#pragma once
// The car upgrade step tables: for every car (0..9) and stat, the start value, price, bar and range
// text, and what each of the four purchases stores. Game data, kept exactly as designed (some values
// drop after a purchase on purpose).
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace sl {

inline constexpr int kUpgradeCars = 10;
inline constexpr int kUpgradeSteps = 4;

// The car whose upgrade keys a selected car drives with: its own for cars 0..9. A later car of the
// garage has no keys of its own and drives with the last upgrade car's values (car 10 with car
// 9's). The level start, free roam and the nitro booster all read through this one rule.
inline int upgradeCarIndex(int selectedCar) {
    return selectedCar < 0 ? 0 : (selectedCar >= kUpgradeCars ? kUpgradeCars - 1 : selectedCar);
}

enum class UpgradeStat { Speed, Nitro, Accel, Steering };
inline constexpr std::array<UpgradeStat, 4> kUpgradeStats{UpgradeStat::Speed, UpgradeStat::Nitro,
                                                          UpgradeStat::Accel, UpgradeStat::Steering};

// One car's table for one stat.
struct UpgradeSteps {
    int startValue;
    std::array<int, kUpgradeSteps> values;  // stored by purchase 1..4
    int startPrice;
    std::array<int, kUpgradeSteps> increments;  // added to the price by purchase 1..4
    float startBar;
    const char* startText;
    std::array<const char*, kUpgradeSteps> texts;  // stored by purchase 1..4
};

// The store keys of a stat; the car digit is appended (twice for the step counter).
struct UpgradeKeyNames {
    const char* button;  // the stat button's object name
    const char* value;
    const char* count;
    const char* price;
    const char* text;
    const char* bar;
    bool floatValue;  // steering is stored as a float, the others as ints
};

// The bar fraction after purchase 1..4, the same for every car and stat.
inline constexpr std::array<float, kUpgradeSteps> kUpgradeStepBars{0.65f, 0.75f, 0.85f, 1.f};

// `car` must be 0..9.
const UpgradeSteps& upgradeSteps(UpgradeStat stat, int car);
const UpgradeKeyNames& upgradeKeyNames(UpgradeStat stat);
// The stat a button name selects (exact, case-sensitive), or nothing.
std::optional<UpgradeStat> upgradeStatForButton(std::string_view buttonName);

// Per-car keys, e.g. upgradeValueKey(Speed, 3) == "speed3", upgradeCountKey(Speed, 7) == "speedCount77".
std::string upgradeValueKey(UpgradeStat stat, int car);
std::string upgradeCountKey(UpgradeStat stat, int car);
std::string upgradePriceKey(UpgradeStat stat, int car);
std::string upgradeTextKey(UpgradeStat stat, int car);
std::string upgradeBarKey(UpgradeStat stat, int car);

}  // namespace sl
