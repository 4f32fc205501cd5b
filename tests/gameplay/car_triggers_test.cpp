#include <gtest/gtest.h>

#include <string>

#include "core/across_scenes.h"
#include "gameplay/level_screen_fixture.h"
#include "gameplay/nitro_booster.h"
#include "gameplay/stunt_enabler.h"
#include "menus/loading_script.h"
#include "platform/physics/rigid_body.h"
#include "world/world_extent.h"

namespace sl {
namespace {

using test::LevelScreen;

TEST(CarTriggers, AGameOverZoneOpensTheFailPanelAfterThreeSeconds) {
    LevelScreen s;
    s.car().OnTriggerEnter(s.zone("gameover"));
    EXPECT_EQ(AcrossScenes::Loading_Index.get(), 3);
    EXPECT_TRUE(s.active("loading"));
    s.run(2.9);
    EXPECT_FALSE(s.active("failPanel"));
    s.run(0.2);
    EXPECT_TRUE(s.active("failPanel"));
    EXPECT_FALSE(s.active("loading"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.f);
    EXPECT_TRUE(s.e().audio().paused);
}

// Off the end of the ground or far out to the side, on both modes' levels: once the car is well
// below the level or out of its bounds, the run ends once, as in a game-over zone, with the revive
// offered; a revive puts the car back and nothing more follows.
TEST(CarTriggers, ACarThatLeavesTheWorldEndsTheRunAsAGameOverZoneDoes) {
    struct Case {
        const char* scene;
        const char* where;
    };
    const Case cases[] = {{"LevelsScene", "below"},
                          {"LevelsScene", "beside"},
                          {"ImpossibleStunts", "below"},
                          {"ImpossibleStunts", "beside"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + ", " + c.where);
        LevelScreen s(c.scene);
        s.run(3.5);
        const WorldExtent* world = s.e().FindObjectOfType<WorldExtent>();
        ASSERT_TRUE(world);
        Vec3 at = s.c->car->transform().position();
        at = std::string(c.where) == "below" ? Vec3(at.x, world->lowestSurface - 30.f, at.z)
                                             : Vec3(world->boxMax.x + 80.f, at.y, at.z);
        s.c->car->get<RigidBody>()->teleport(at, Quat(1, 0, 0, 0));
        s.run(0.1);
        EXPECT_EQ(AcrossScenes::Loading_Index.get(), 3);
        EXPECT_TRUE(s.active("LoadingPanel3"));
        s.run(3.0);
        ASSERT_TRUE(s.active("failPanel"));
        EXPECT_TRUE(s.active("Revive"));
        EXPECT_FLOAT_EQ(s.e().time().timeScale, 0.f);
        s.c->ReviveReward();
        s.run(5.0);
        EXPECT_FALSE(s.active("failPanel"));
        EXPECT_LT(
            glm::length(s.c->car->transform().position() - s.e().Find("SpawnPoint")->transform().position()),
            30.f);
    }
}

// Falling past the edge of the world is no game over once the level is won.
TEST(CarTriggers, LeavingTheWorldAfterTheFinishIsNoGameOver) {
    LevelScreen s;
    s.run(3.5);
    s.car().OnTriggerEnter(s.zone("Finish"));
    const WorldExtent* world = s.e().FindObjectOfType<WorldExtent>();
    ASSERT_TRUE(world);
    s.c->car->get<RigidBody>()->teleport(Vec3(0.f, world->lowestSurface - 40.f, 0.f), Quat(1, 0, 0, 0));
    s.run(4.0);
    EXPECT_FALSE(s.active("failPanel"));
    EXPECT_TRUE(s.active("completePanel"));
}

TEST(CarTriggers, AFinishWithinThreeSecondsOfAGameOverWins) {
    LevelScreen s;
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(1.0);
    s.car().OnTriggerEnter(s.zone("Finish"));
    // 3.5 s have now passed since the game-over zone, so its panel would be open if the finish had
    // not cancelled it.
    s.run(2.5);
    EXPECT_FALSE(s.active("failPanel"));
    EXPECT_TRUE(s.active("completePanel"));
    s.car().OnTriggerEnter(s.zone("gameover"));  // zones after the finish line are ignored
    s.run(3.5);
    EXPECT_FALSE(s.active("failPanel"));
}

TEST(CarTriggers, TwoGameOverZonesOneSecondApartCountOnce) {
    LevelScreen s;
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(1.0);
    s.car().OnTriggerEnter(s.zone("gameover"));
    // This is 3.1 s after the first zone but only 2.1 s after the second, so the open panel can
    // only come from the first.
    s.run(2.1);
    ASSERT_TRUE(s.active("failPanel"));
    // Close the panel by hand: a second counted zone would open it again a second later.
    s.c->failPanel->SetActive(false);
    // The fail panel stops game time, so without this the next run would not move any pending
    // timer.
    s.e().time().timeScale = 1.f;
    s.run(1.5);
    EXPECT_FALSE(s.active("failPanel"));
    EXPECT_TRUE(s.car().isgameover);  // re-armed 1.5 s after the first zone
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(3.1);
    EXPECT_TRUE(s.active("failPanel"));
}

TEST(CarTriggers, PauseBeforeAGameOverOpensThePauseFirst) {
    LevelScreen s;
    ASSERT_TRUE(s.click("Paus"));
    EXPECT_EQ(AcrossScenes::Loading_Index.get(), 2);
    s.run(1.0);
    s.car().OnTriggerEnter(s.zone("gameover"));
    s.run(2.1);
    EXPECT_TRUE(s.active("pausPanel"));
    EXPECT_FALSE(s.active("failPanel"));
    s.run(10.0);  // game time stands still under the pause panel
    EXPECT_FALSE(s.active("failPanel"));
    ASSERT_TRUE(s.click("Resume"));
    EXPECT_FLOAT_EQ(s.e().time().timeScale, 1.f);
    s.run(0.8);
    EXPECT_FALSE(s.active("failPanel"));
    s.run(0.3);
    EXPECT_TRUE(s.active("failPanel"));
}

TEST(CarTriggers, ZonesActOnTheCarAndTheTrack) {
    LevelScreen s;
    GameObject& checkpoint = s.zone("checkpoint");
    checkpoint.transform().localPosition = {3.f, 1.f, -50.f};
    s.car().OnTriggerEnter(checkpoint);
    EXPECT_FALSE(checkpoint.activeSelf());
    // Moves the car well away from the checkpoint, so the position checked after the revive must
    // have come from the checkpoint zone.
    s.c->car->transform().localPosition = {40.f, -20.f, -90.f};
    s.c->ReviveReward();
    EXPECT_EQ(s.c->car->transform().position(), Vec3(3.f, 1.f, -50.f));

    // This zone and the slow-down zone share the tag "Untagged", so the handler has to tell them
    // apart by the second argument.
    GameObject& speedUp = s.zone("Untagged", "TriggerEnter");
    s.car().OnTriggerEnter(speedUp);
    EXPECT_EQ(s.vehicle().topSpeed(), 600.f);
    EXPECT_EQ(s.vehicle().engineTorque(), 2500.f);
    GameObject& slowDown = s.zone("Untagged", "TriggerExit");
    s.car().OnTriggerEnter(slowDown);
    EXPECT_EQ(s.vehicle().topSpeed(), 40.f);
    EXPECT_EQ(s.vehicle().engineTorque(), 3000.f);
    EXPECT_FALSE(slowDown.activeSelf());

    GameObject& pickup = s.zone("NOS");
    s.car().OnTriggerEnter(pickup);
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_TRUE(s.active("NOS"));
    EXPECT_FLOAT_EQ(s.e().Find("fillNos")->get<Image>()->fillAmount(), 1.f);
}

TEST(CarTriggers, TheFinishPlacesTheFinishCameraAndStopsTheCarOnce) {
    LevelScreen s;
    GameObject* pose = s.e().FindWithTag("FinishCameraPos");
    ASSERT_NE(pose, nullptr);
    s.car().OnTriggerEnter(s.zone("Finish"));
    EXPECT_TRUE(s.c->isWin);
    EXPECT_TRUE(s.c->FinishCamera->activeSelf());
    EXPECT_FALSE(s.vehicle().engineOn());
    EXPECT_EQ(AcrossScenes::Loading_Index.get(), 1);
    s.car().OnTriggerEnter(s.zone("Finish"));
    s.run(0.6);
    EXPECT_FALSE(s.vehicle().enabled());
    s.run(2.0);
    EXPECT_TRUE(s.active("completePanel"));
    s.run(3.0);  // the sweep has ended on the pose the finish gave
    EXPECT_NEAR(glm::distance(s.c->FinishCamera->transform().position(), pose->transform().position()), 0.f,
                1e-3f);
}

TEST(CarTriggers, TheStuntLatchIgnoresExitsForFiveSeconds) {
    LevelScreen s;
    GameObject& latch = s.e().CreateObject("StuntLatch");
    latch.add<StuntEnabler>();
    s.run(0.05);
    GameObject& zone = s.zone("Enabler");
    s.car().OnTriggerExit(zone);
    EXPECT_FALSE(StuntEnabler::instance->isEnable);
    s.run(1.0);
    s.car().OnTriggerExit(zone);  // ignored: it schedules no second re-arm
    // 5.05 s after the first exit the latch is armed again. Had the ignored exit at 1.0 s started
    // its own timer, that one would be due at 6.0 s.
    s.run(4.05);
    EXPECT_TRUE(StuntEnabler::instance->isEnable);
    s.car().OnTriggerExit(zone);
    // Runs to 6.05 s, past the moment at which a timer from the ignored exit would have armed the
    // latch again.
    s.run(1.0);
    EXPECT_FALSE(StuntEnabler::instance->isEnable);
}

}  // namespace
}  // namespace sl
