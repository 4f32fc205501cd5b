/*
 * Fills a preference store with starting values while keeping what a returning player already has.
 * A group is guarded by one of its own keys, so calling a function again on the same store writes
 * nothing more.
 */
#include "core/first_run.h"

#include <string>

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
    for (int i = 1; i <= 10; ++i) intIfAbsent(p, "UnlockVehical" + std::to_string(i), 0);
    floatIfAbsent(p, "Music", 0.5f);
    floatIfAbsent(p, "Sound", 1.0f);
    intIfAbsent(p, "MainMenu_Vehical", 0);
    if (!p.HasKey("Score")) {
        p.SetInt("Score", 0);
        p.SetInt("earn", 0);
        p.SetInt("TotalStars", 0);
    }
    intIfAbsent(p, "vehical", 0);
}

void mainMenuQualityAndAds(PrefsStore& p) {
    intIfAbsent(p, "Quality", 1);
    intIfAbsent(p, "ADD", 1);
}

void mainMenuCarStand(PrefsStore& p) { floatIfAbsent(p, "_carParentPosChanger", 0.f); }

void levelSelection(PrefsStore& p) {
    if (!p.HasKey("SelectedLevel")) {
        p.SetInt("Unlock", 0);
        p.SetInt("SelectedLevel", 0);
        p.SetInt("Unlock1", 0);
        p.SetInt("SelectedLevel1", 0);
    }
    if (!p.HasKey("ContainerPos")) {
        p.SetFloat("ContainerPos", 0.f);
        p.SetFloat("ContainerPos1", 0.f);
    }
}

void levelScreen(PrefsStore& p) {
    // A store that already holds CarControl, from here or from freeRoam, keeps CivicUnlock as it
    // is, present or absent.
    if (!p.HasKey("CarControl")) {
        p.SetInt("CarControl", 0);
        p.SetInt("CivicUnlock", 0);
    }
    intIfAbsent(p, "Rateus", 0);
    intIfAbsent(p, "LikePanel", 1);
    intIfAbsent(p, "Next", 1);
}

void freeRoam(PrefsStore& p) { intIfAbsent(p, "CarControl", 0); }

void gameServices(PrefsStore& p) { intIfAbsent(p, "GPGLoggedIn", 0); }

void upgradeLevels(PrefsStore& p) {
    // This one key stands for all 40. Cars are numbered 0 to 9 here, unlike the UnlockVehical
    // keys, which run from 1 to 10.
    if (p.HasKey("SpeedLevel0")) return;
    for (const char* family : {"SpeedLevel", "NitroLevel", "AccelLevel", "StrLevel"})
        for (int c = 0; c < 10; ++c) p.SetInt(family + std::to_string(c), 0);
}

}  // namespace sl::first_run
