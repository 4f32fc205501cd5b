#include "services/reward_manager.h"

#include "services/shared_instance.h"

namespace sl {

Ref<RewardManager> RewardManager::_instance;

RewardManager* RewardManager::Instance() { return findSharedInstance(_instance); }

void RewardManager::Awake() { claimSharedInstance(*this, _instance); }

void RewardManager::ManageAllRewards() { engine().trace().record("ManageAllRewards"); }

}  // namespace sl
