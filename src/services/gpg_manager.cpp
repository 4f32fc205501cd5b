#include "services/gpg_manager.h"

#include <cstdio>

#include "core/prefs_keys.h"
#include "platform/engine/log.h"
#include "platform/packages/packages.h"
#include "services/shared_instance.h"

namespace sl {

Ref<GPGManager> GPGManager::_instance;

GPGManager* GPGManager::Instance() {
    return findSharedInstance(_instance);
}

void GPGManager::Awake() {
    claimSharedInstance(*this, _instance);
    auto& prefs = engine().prefs();
    if (!prefs.HasKey(pref_keys::kGPGLoggedIn)) prefs.SetInt(pref_keys::kGPGLoggedIn, 0);
}

void GPGManager::Start() {
    if (_instance.get() == this) activateClient();
}

void GPGManager::OnEnable() {
    Packages::of(engine()).dialog().onComplete = [](bool accepted) {
        log::debug(accepted ? "Install dialog accepted" : "Install dialog refused");
    };
}

void GPGManager::OnDisable() {
    // Only the shared manager clears the callback; a duplicate being disabled must not remove the
    // one still in use.
    if (_instance.get() == this) Packages::of(engine()).dialog().onComplete = {};
}

void GPGManager::activateClient() {
    GameServices& games = Packages::of(engine()).games();
    // The achievement list is handed over before activation.
    games.defineAchievements(AchievementIDs);
    games.Activate();
}

bool GPGManager::IsAppInstalled(const std::string& bundleID) {
    return engine().device().isAppInstalled(bundleID);
}

void GPGManager::OnDialogPopUp() {
    Packages::of(engine()).dialog().show(
        "Install GPG App", "Do you want to install Google Play Games to use Achievements and Leaderboard?",
        "Yes", "No", gamesAppStorePage);
}

void GPGManager::GPGSignIn() {
    engine().trace().record("GPGSignIn");
    if (!IsAppInstalled(kGamesApp)) {
        OnDialogPopUp();
        return;
    }
    activateClient();
    Ref<GPGManager> self(this);
    Packages::of(engine()).games().Authenticate([self](bool success) {
        if (!self) return;
        if (!success) {
            log::debug("Login Failed");
            return;
        }
        self->engine().prefs().SetInt(pref_keys::kGPGLoggedIn, 1);
        Packages::of(self->engine()).games().SetGravityForPopups(GameServices::kGravityBottom);
    });
}

void GPGManager::ShowLeaderboard() {
    engine().trace().record("ShowLeaderboard");
    GameServices& games = Packages::of(engine()).games();
    if (games.IsAuthenticated()) games.ShowLeaderboardUI(LeaderboardID);
}

void GPGManager::ShowAchievement() {
    engine().trace().record("ShowAchievement");
    GameServices& games = Packages::of(engine()).games();
    if (games.IsAuthenticated()) games.ShowAchievementsUI();
}

void GPGManager::postScore(int score) {
    engine().trace().record("postScore(" + std::to_string(score) + ")");
    GameServices& games = Packages::of(engine()).games();
    if (!games.IsAuthenticated()) return;
    games.ReportScore(static_cast<long long>(score), LeaderboardID,
                      [](bool ok) { log::debug(ok ? "Score posted" : "Score post failed"); });
}

// Number 3 is traced as "UnlockAchievment03" and reports AchievementIDs[2] at 100 percent. Numbers
// beyond the configured list are dropped after the trace entry, so an empty list reports nothing.
void GPGManager::UnlockAchievment(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "UnlockAchievment%02d", number);
    engine().trace().record(name);
    GameServices& games = Packages::of(engine()).games();
    if (!games.IsAuthenticated() || number < 1 || number > static_cast<int>(AchievementIDs.size())) return;
    games.ReportProgress(AchievementIDs[static_cast<size_t>(number - 1)], 100.0, [](bool ok) {
        log::debug(ok ? "Achievement reported" : "Achievement report failed");
    });
}

}  // namespace sl
