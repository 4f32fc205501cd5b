#include "services/gpg_manager.h"

#include <cstdio>

#include "services/shared_instance.h"

namespace sl {

Ref<GPGManager> GPGManager::_instance;

GPGManager* GPGManager::Instance() { return findSharedInstance(_instance); }

void GPGManager::Awake() {
    claimSharedInstance(*this, _instance);
    auto& prefs = engine().prefs();
    if (!prefs.HasKey("GPGLoggedIn")) prefs.SetInt("GPGLoggedIn", 0);
}

void GPGManager::GPGSignIn() { engine().trace().record("GPGSignIn"); }
void GPGManager::ShowLeaderboard() { engine().trace().record("ShowLeaderboard"); }
void GPGManager::ShowAchievement() { engine().trace().record("ShowAchievement"); }
void GPGManager::postScore(int score) { engine().trace().record("postScore(" + std::to_string(score) + ")"); }

void GPGManager::UnlockAchievment(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "UnlockAchievment%02d", number);
    engine().trace().record(name);
}

}  // namespace sl
