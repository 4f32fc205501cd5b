#pragma once
// The game-services manager: sign-in, the leaderboard, achievements.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace sl {

class GPGManager : public Component {
public:
    static GPGManager* Instance();
    static Ref<GPGManager> _instance;

    std::string LeaderboardID;
    std::vector<std::string> AchievementIDs;

    void Awake() override;

    void GPGSignIn();
    void ShowLeaderboard();
    void ShowAchievement();
    void postScore(int score);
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
};

}  // namespace sl
