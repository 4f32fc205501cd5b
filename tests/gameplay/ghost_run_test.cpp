#include "gameplay/ghost_run.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/game_play_controller.h"
#include "platform/engine/durable_file.h"
#include "support/test_game.h"

namespace sl {
namespace {

// Level 1 of the first mode driven by the autopilot until the finish stops the timer.
void driveToTheFinish(test::Game& g) {
    g.e().input().setAutopilot(true);
    for (int i = 0; i < 90 * 60; ++i) {
        g.run(1.0 / 60.0);
        auto* c = GamePlayController_Zell::instance.get();
        if (c && c->isWin && !c->istimerRuning) {
            g.run(0.1);
            return;
        }
    }
    FAIL() << "the autopilot did not finish level 1";
}

TEST(GhostRun, TheBestRunIsKeptAndReplaysInStepWithTheTimer) {
    test::TempDir dir;
    test::Game g("LevelsScene", dir.str());
    std::string file = ghostFilePath(dir.str(), false, 0);
    EXPECT_EQ(g.e().Find("GhostCar"), nullptr);  // no best run yet
    driveToTheFinish(g);
    durable::ReadResult read = durable::read(file, 1u << 20);
    ASSERT_EQ(read.status, durable::ReadStatus::Ok) << read.problem;
    std::string saved = read.bytes, error;
    std::optional<GhostTrack> best = GhostTrack::decode(saved, error);
    ASSERT_TRUE(best) << error;
    EXPECT_FLOAT_EQ(best->finishTime, GamePlayController_Zell::instance->timer);
    // A few bytes for each frame of a run of about half a minute.
    EXPECT_LT(saved.size(), static_cast<size_t>(best->finishTime * 60.f * 6.f));

    // The next attempt shows it: the same drive again keeps level with it all the way.
    g.e().scenes().LoadScene("LevelsScene");
    g.run(2.0 / 60.0);
    GameObject* ghost = g.e().Find("GhostCar");
    ASSERT_NE(ghost, nullptr);
    float apart = 0.f;
    g.e().input().setAutopilot(true);
    for (int i = 0; i < 20 * 60; ++i) {
        g.run(1.0 / 60.0);
        auto* c = GamePlayController_Zell::instance.get();
        apart = std::max(apart, glm::length(ghost->transform().position() - c->car->transform().position()));
    }
    EXPECT_LT(apart, 0.1f);
    driveToTheFinish(g);
    EXPECT_EQ(durable::read(file, 1u << 20).bytes, saved) << "an equal time is not a better one";
}

}  // namespace
}  // namespace sl
