#include "core/first_run.h"

#include <string>

#include "core/prefs_keys.h"

namespace sl::first_run {
namespace {
void intIfAbsent(PrefsStore& p, const std::string& key, int v) {
    if (!p.HasKey(key)) p.SetInt(key, v);
}
// The test is for the key, not its value: a stored Music of 0 stays 0 and is not raised to 0.5.
void floatIfAbsent(PrefsStore& p, const std::string& key, float v) {
    if (!p.HasKey(key)) p.SetFloat(key, v);
}
}  // namespace

void mainMenuBasics(PrefsStore& p) {
    for (int i = 1; i <= 10; ++i) intIfAbsent(p, pref_keys::unlockVehical(i), 0);
    floatIfAbsent(p, pref_keys::kMusic, 0.5f);
    floatIfAbsent(p, pref_keys::kSound, 1.0f);
    intIfAbsent(p, pref_keys::kMainMenuVehical, 0);
    if (!p.HasKey(pref_keys::kScore)) {
        p.SetInt(pref_keys::kScore, 0);
        p.SetInt(pref_keys::kEarn, 0);
        p.SetInt(pref_keys::kTotalStars, 0);
    }
    intIfAbsent(p, pref_keys::kVehical, 0);
}

void mainMenuQualityAndAds(PrefsStore& p) {
    intIfAbsent(p, pref_keys::kQuality, 1);
    intIfAbsent(p, pref_keys::kADD, 1);
}

void mainMenuCarStand(PrefsStore& p) {
    floatIfAbsent(p, pref_keys::kCarParentPosChanger, 0.f);
}

void levelSelection(PrefsStore& p) {
    if (!p.HasKey(pref_keys::kSelectedLevel)) {
        p.SetInt(pref_keys::kUnlock, 0);
        p.SetInt(pref_keys::kSelectedLevel, 0);
        p.SetInt(pref_keys::kUnlockStunt, 0);
        p.SetInt(pref_keys::kSelectedLevelStunt, 0);
    }
    if (!p.HasKey(pref_keys::kContainerPos)) {
        p.SetFloat(pref_keys::kContainerPos, 0.f);
        p.SetFloat(pref_keys::kContainerPosStunt, 0.f);
    }
}

void levelScreen(PrefsStore& p) {
    if (!p.HasKey(pref_keys::kCarControl)) {
        p.SetInt(pref_keys::kCarControl, 0);
        p.SetInt(pref_keys::kCivicUnlock, 0);
    }
    intIfAbsent(p, pref_keys::kRateus, 0);
    intIfAbsent(p, pref_keys::kLikePanel, 1);
    intIfAbsent(p, pref_keys::kNext, 1);
}

void freeRoam(PrefsStore& p) {
    intIfAbsent(p, pref_keys::kCarControl, 0);
}

void gameServices(PrefsStore& p) {
    intIfAbsent(p, pref_keys::kGPGLoggedIn, 0);
}

void upgradeLevels(PrefsStore& p) {
    using namespace pref_keys;
    if (p.HasKey(forCar(kSpeedLevel, 0))) return;
    for (const char* family : {kSpeedLevel, kNitroLevel, kAccelLevel, kStrLevel})
        for (int c = 0; c < 10; ++c) p.SetInt(forCar(family, c), 0);
}

}  // namespace sl::first_run
