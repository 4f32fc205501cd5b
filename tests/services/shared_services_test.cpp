#include <gtest/gtest.h>

#include "platform/engine/engine_host.h"
#include "scenes/service_objects.h"
#include "services/service_calls.h"
#include "support/test_game.h"

namespace sl {
namespace {

TEST(SharedServices, ALaterCopyDestroysItselfAndTheFirstServesEveryCall) {
    EngineHost e;
    e.scenes().Register("A", [](Engine& en) { addServiceObjects(en); });
    e.scenes().Register("B", [](Engine& en) { addServiceObjects(en); });
    e.StartWith(0);
    AdManager* first = AdManager::Instance();
    RewardManager* rewards = RewardManager::Instance();
    ASSERT_TRUE(first && rewards);
    rewards->RewardType = 5;
    e.scenes().LoadScene("B");
    e.Frame(1.0 / 60);
    e.Frame(1.0 / 60);
    EXPECT_EQ(AdManager::Instance(), first);
    EXPECT_EQ(RewardManager::Instance()->RewardType, 5);
    EXPECT_EQ(e.FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(e.FindObjectsOfType<GPGManager>().size(), 1u);
}

TEST(SharedServices, InstanceFindsAnUnclaimedObject) {
    EngineHost e;
    e.CreateObject("ads");  // no manager yet
    EXPECT_EQ(AdManager::Instance(), nullptr);
    e.beginBuild();
    AdManager& m = e.CreateObject("m").add<AdManager>();
    AdManager::_instance.reset();  // as if no one had claimed it
    EXPECT_EQ(AdManager::Instance(), &m);
    EXPECT_TRUE(m.gameObject().survivesSceneLoad());
    e.endBuild();
}

TEST(SharedServices, InstancesAreEmptyInANewRun) {
    {
        EngineHost e;
        e.scenes().Register("A", [](Engine& en) { addServiceObjects(en); });
        e.StartWith(0);
        ASSERT_TRUE(AdManager::Instance());
    }
    EngineHost e;
    EXPECT_EQ(AdManager::Instance(), nullptr);
    EXPECT_FALSE(ads::ShowAdsForTimeCheck());  // no manager: no ad call happens
}

TEST(SharedServices, TheReleaseDateGateOpensAtLocalMidnight) {
    struct Case {
        int d, m, y;
        const char* now;
        bool open;
    };
    for (Case c :
         {Case{1, 3, 2026, "2026-02-28 23:59:59", false}, Case{1, 3, 2026, "2026-03-01 00:00:00", true},
          Case{31, 2, 2026, "2000-01-01 00:00:00", true}}) {  // an invalid date leaves the gate open
        EngineHost e;
        e.scenes().Register("A", [&](Engine& en) {
            AdManager& m = en.CreateObject("ads").add<AdManager>();
            m.Day = c.d;
            m.Month = c.m;
            m.Year = c.y;
        });
        e.StartWith(0);
        e.Frame(1.0 / 60);
        e.device().setLocalNow(*DateTime::parse(c.now));
        EXPECT_EQ(AdManager::Instance()->ShowAdsForTimeCheck(), c.open) << c.now;
    }
}

TEST(SharedServices, OperationsRecordTheirCallsInTheTrace) {
    EngineHost e;
    e.scenes().Register("A", [](Engine& en) { addServiceObjects(en); });
    e.StartWith(0);
    ads::ShowSequence(2);
    ads::HideAdmobBannerRectangle();
    games::UnlockAchievment(4);
    EXPECT_TRUE(e.trace().contains("ShowSequence(2)"));
    EXPECT_TRUE(e.trace().contains("HideAdmobBannerRectangle"));
    EXPECT_TRUE(e.trace().contains("UnlockAchievment04"));
    EXPECT_EQ(e.prefs().GetInt("GPGLoggedIn"), 0);
    EXPECT_TRUE(e.prefs().HasKey("GPGLoggedIn"));
}

}  // namespace
}  // namespace sl
