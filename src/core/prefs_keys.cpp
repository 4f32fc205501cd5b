#include "core/prefs_keys.h"

namespace sl::pref_keys {

const char* unlock(bool stunt) {
    return stunt ? kUnlockStunt : kUnlock;
}

const char* selectedLevel(bool stunt) {
    return stunt ? kSelectedLevelStunt : kSelectedLevel;
}

const char* containerPos(bool stunt) {
    return stunt ? kContainerPosStunt : kContainerPos;
}

std::string forCar(const char* family, int car) {
    return family + std::to_string(car);
}

std::string countForCar(const char* family, int car) {
    return forCar(family, car) + std::to_string(car);
}

std::string unlockVehical(int car) {
    return forCar(kUnlockVehical, car);
}

std::string carColor(int car) {
    return forCar(kCarColor, car);
}

}  // namespace sl::pref_keys
