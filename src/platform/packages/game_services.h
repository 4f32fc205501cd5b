#pragma once
// The game-services client in test mode: activation, sign-in through a dialog ("SignInAccept",
// "SignInDecline"), the authenticated state, score and achievement reports, and the leaderboard and
// achievements views ("GamesClose"). The player's consent, unlocked achievements and best scores
// are the account's, kept in `games_account.dat` in the data folder (written through the save
// writer), so a later launch signs in without asking. The dialog and the views suspend the game
// while they show.
//
// File: a frame ("STLACCNT", version 1, with a checksum) around the text: a line
// "stuntline-games-account 1", then "consent", "unlocked ID" and "score BOARD N" lines. Unframed
// text, as earlier versions wrote it, still loads. A file that cannot be used is logged and set
// aside as `games_account.dat.damaged`; the player then signs in afresh.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/packages/app_suspension.h"
#include "platform/packages/load_timer.h"

namespace sl {

class GameServices {
public:
    static constexpr int kGravityBottom = 80;

    static constexpr size_t kMaxBytes = 1u << 20;

    GameServices(Engine& engine, AppSuspension& suspension, LoadTimer& timer, const std::string& dataDir);

    void Activate() { activated_ = true; }
    bool activated() const { return activated_; }
    // Signs the local user in; `done` gets the success. Asks the player unless they agreed before.
    void Authenticate(std::function<void(bool)> done);
    bool IsAuthenticated() const { return authenticated_; }
    // Answers the open sign-in dialog now, or the next one when none is open.
    void setSignInAnswer(bool accept);
    bool signInShowing() const { return static_cast<bool>(dialog_); }

    void ReportScore(long long score, const std::string& leaderboardId, std::function<void(bool)> done);
    void ReportProgress(const std::string& achievementId, double progress, std::function<void(bool)> done);
    void ShowLeaderboardUI(const std::string& leaderboardId);
    void ShowAchievementsUI();
    void SetGravityForPopups(int gravity) { gravity_ = gravity; }
    int gravity() const { return gravity_; }
    bool viewShowing() const { return static_cast<bool>(view_); }
    void closeView();
    // Counts the sign-in pop-up's time on screen down by `seconds` of real time.
    void tick(float seconds);

    // The achievements the game's console defines, in order (the view lists them all).
    void defineAchievements(std::vector<std::string> ids) { catalogue_ = std::move(ids); }
    bool unlocked(const std::string& achievementId) const { return unlocked_.count(achievementId) > 0; }
    long long bestScore(const std::string& leaderboardId) const;

private:
    void answer(bool accept);
    // The client's "signed in" pop-up, at the top unless placed at the bottom (gravity 80).
    void welcome();
    void openView(const std::string& name, const std::string& title, const std::vector<std::string>& rows);
    void load();
    bool parse(const std::string& text, std::string& problem);
    void save() const;

    Engine& engine_;
    AppSuspension& suspension_;
    LoadTimer& timer_;
    std::string path_;
    bool activated_ = false, authenticated_ = false, consent_ = false;
    int gravity_ = 0;
    std::optional<bool> nextAnswer_;
    std::function<void(bool)> pending_;
    Ref<GameObject> dialog_, view_, popup_;
    float popupSeconds_ = 0.f;
    std::vector<std::string> catalogue_;
    std::set<std::string> unlocked_;
    std::map<std::string, long long> best_;
};

}  // namespace sl
