#pragma once
// The game-services manager: sign-in (or the offer to install the game-services app), the
// leaderboard, achievements. A successful sign-in is remembered in "GPGLoggedIn", so later launches
// sign in again without a press. Views and reports do nothing while the player is not signed in.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

class GPGManager : public Component {
public:
    static GPGManager* Instance();
    static Ref<GPGManager> _instance;

    static constexpr const char* kGamesApp = "com.google.android.play.games";

    std::string LeaderboardID;
    // Entry k-1 serves UnlockAchievmentk.
    std::vector<std::string> AchievementIDs;
    // The store page the install offer opens.
    std::string gamesAppStorePage =
        "https://play.google.com/store/apps/details?id=com.google.android.play.games";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void GPGSignIn();
    bool IsAppInstalled(const std::string& bundleID);
    // The install offer, unconditionally.
    void OnDialogPopUp();
    void postScore(int score);
    void ShowLeaderboard();
    void ShowAchievement();
    // Reports achievement `number` (1..23) as complete when signed in.
    void UnlockAchievment(int number);
    void UnlockAchievment01() { UnlockAchievment(1); }
    void UnlockAchievment02() { UnlockAchievment(2); }
    void UnlockAchievment03() { UnlockAchievment(3); }
    void UnlockAchievment04() { UnlockAchievment(4); }
    void UnlockAchievment05() { UnlockAchievment(5); }
    void UnlockAchievment06() { UnlockAchievment(6); }
    void UnlockAchievment07() { UnlockAchievment(7); }
    void UnlockAchievment08() { UnlockAchievment(8); }
    void UnlockAchievment09() { UnlockAchievment(9); }
    void UnlockAchievment10() { UnlockAchievment(10); }
    void UnlockAchievment11() { UnlockAchievment(11); }
    void UnlockAchievment12() { UnlockAchievment(12); }
    void UnlockAchievment13() { UnlockAchievment(13); }
    void UnlockAchievment14() { UnlockAchievment(14); }
    void UnlockAchievment15() { UnlockAchievment(15); }
    void UnlockAchievment16() { UnlockAchievment(16); }
    void UnlockAchievment17() { UnlockAchievment(17); }
    void UnlockAchievment18() { UnlockAchievment(18); }
    void UnlockAchievment19() { UnlockAchievment(19); }
    void UnlockAchievment20() { UnlockAchievment(20); }
    void UnlockAchievment21() { UnlockAchievment(21); }
    void UnlockAchievment22() { UnlockAchievment(22); }
    void UnlockAchievment23() { UnlockAchievment(23); }

private:
    void activateClient();
};

}  // namespace sl
