#include "core/prefs_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/prefs_catalogue.h"

namespace sl {
namespace {

// The family keys are the save file's format: each is spelt as every saved game spells it.
TEST(PrefsKeys, FamiliesSpellTheSavedKeys) {
    using namespace pref_keys;
    const std::pair<std::string, const char*> cases[] = {
        {unlockVehical(1), "UnlockVehical1"},
        {unlockVehical(10), "UnlockVehical10"},
        {carColor(7), "CarColor7"},
        {forCar(kSteering, 4), "steering4"},
        {forCar(kStrFillBar, 0), "StrFillBar0"},
        {countForCar(kSpeedCount, 3), "speedCount33"},
        {unlock(false), "Unlock"},
        {unlock(true), "Unlock1"},
        {selectedLevel(false), "SelectedLevel"},
        {selectedLevel(true), "SelectedLevel1"},
        {containerPos(false), "ContainerPos"},
        {containerPos(true), "ContainerPos1"},
    };
    for (const auto& [key, saved] : cases) {
        EXPECT_EQ(key, saved);
        EXPECT_TRUE(catalogueType(key)) << saved;
    }
}

}  // namespace
}  // namespace sl
