#include "scenes/service_objects.h"

#include "services/ad_manager.h"
#include "services/gpg_manager.h"
#include "services/reward_manager.h"

namespace sl {

void addServiceObjects(Engine& engine) {
    GameObject& ads = engine.CreateObject("AdManager");
    AdManager& manager = ads.add<AdManager>();
    manager.Day = 1;
    manager.Month = 3;
    manager.Year = 2026;
    engine.CreateObject("RewardManager").add<RewardManager>();
    GameObject& games = engine.CreateObject("GPGManager");
    GPGManager& gpg = games.add<GPGManager>();
    gpg.LeaderboardID = "stuntline_best_score";
    for (int i = 1; i <= 23; ++i) gpg.AchievementIDs.push_back("stuntline_achievement_" + std::to_string(i));
}

}  // namespace sl
