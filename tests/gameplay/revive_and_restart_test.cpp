#include <gtest/gtest.h>

#include "core/across_scenes.h"
#include "gameplay/level_screen_fixture.h"
#include "gameplay/screen_fade.h"
#include "platform/packages/packages.h"
#include "platform/physics/rigid_body.h"
#include "services/reward_manager.h"

namespace sl {
namespace {

using test::LevelScreen;

// The car passes a checkpoint and falls into a game-over zone; the game-over panel is up.
struct Crashed : LevelScreen {
    GameObject* checkpoint = nullptr;
    Crashed() {
        run(30.0);  // the intro is over and the ad networks have loaded their videos
        checkpoint = &zone("checkpoint");
        checkpoint->transform().localPosition = {2.f, 1.f, -60.f};
        car().OnTriggerEnter(*checkpoint);
        c->car->get<RigidBody>()->teleport({2.f, -30.f, -90.f}, Quat(1, 0, 0, 0));
        car().OnTriggerEnter(zone("gameover"));
        run(3.1);
    }
    AdOverlay& overlay() { return Packages::of(e()).adOverlay(); }
};

TEST(Revive, AWatchedVideoPutsTheCarBackAtItsCheckpoint) {
    Crashed s;
    ASSERT_TRUE(s.active("failPanel"));
    int coins = AcrossScenes::coins.get();
    ASSERT_TRUE(s.click("Revive"));
    EXPECT_EQ(RewardManager::Instance()->RewardType, RewardManager::kReviveReward);
    ASSERT_TRUE(s.overlay().showing());
    s.overlay().finish();
    s.run(0.1);
    EXPECT_FALSE(s.active("failPanel"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    EXPECT_FALSE(s.e().audio().paused);
    EXPECT_LT(glm::length(s.c->car->transform().position() - Vec3(2.f, 1.f, -60.f)), 0.5f);
    EXPECT_EQ(AcrossScenes::coins.get(), coins);                       // a revive, not a doubled award
    EXPECT_GT(s.e().FindObjectOfType<ScreenFade>()->darkness(), 0.f);  // fading in from black
    s.run(3.0);
    EXPECT_TRUE(s.vehicle().isActiveAndEnabled());  // driving on from the checkpoint
    EXPECT_FALSE(s.active("failPanel"));
}

// A crash that touched a second game-over zone on its way down has two panels on their way; the
// revive ends the crash, so the second does not open over the revived car. A later crash still does.
TEST(Revive, ARevivedCarIsNotCaughtByTheSecondPanelOfItsCrash) {
    LevelScreen s;
    s.run(3.5);
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(2.0);
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(1.1);
    ASSERT_TRUE(s.active("failPanel"));
    s.c->ReviveReward();
    s.run(3.0);
    EXPECT_FALSE(s.active("failPanel"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(3.1);
    EXPECT_TRUE(s.active("failPanel"));
}

TEST(Revive, ASkippedVideoLeavesTheGameOverPanel) {
    Crashed s;
    ASSERT_TRUE(s.click("Revive"));
    ASSERT_TRUE(s.overlay().showing());
    s.overlay().skip();
    s.run(0.5);
    EXPECT_TRUE(s.active("failPanel"));
    EXPECT_LT(s.c->car->transform().position().y, -10.f);
}

// Straight after the fall, without waiting for the game-over panel, one tap restarts the level, and
// the restart runs a short intro.
TEST(QuickRestart, OneTapOnTheCrashScreenRestartsWithAShortIntro) {
    LevelScreen s;
    s.run(4.0);
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(0.2);
    EXPECT_FALSE(s.active("failPanel"));
    ASSERT_TRUE(s.click("Restart"));
    s.run(0.1);
    auto* restarted = GamePlayController_Zell::instance.get();
    ASSERT_NE(restarted, nullptr);
    EXPECT_LT(restarted->timer, 0.2f);
    EXPECT_FALSE(s.active("DrivingControls"));
    s.run(1.1);
    EXPECT_TRUE(s.active("DrivingControls"));  // a fresh level shows them after 3 s
}

}  // namespace
}  // namespace sl
