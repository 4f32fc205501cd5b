// A level drive made while a game runs: its engine is nested in the game's, which stays the current
// one and keeps the values of its run, and the drive comes out as it does on its own.
#include "world/level_drive.h"

#include <gtest/gtest.h>

#include "core/across_scenes.h"
#include "support/test_game.h"
#include "world/track_builder.h"

namespace sl {
namespace {

TEST(LevelDrive, DrivesATrackInsideARunningGameWithoutDisturbingIt) {
    const std::string file = levelFilePath("ground", 0);
    const LevelDriveResult alone = LevelDrive(file, LevelDriveOptions{}).run();
    TrackSpec spec;
    std::string error;
    ASSERT_TRUE(readTrackFile(file, "level01.json", spec, error)) << error;

    test::Game game("Main");
    game.run(0.5);
    AcrossScenes::selectedLevel = 7;
    auto drive = std::make_unique<LevelDrive>(spec, LevelDriveOptions{});
    EXPECT_EQ(Engine::current(), &game.e());
    float before = -1.f;
    while (drive->step()) {
        EXPECT_GE(drive->progress(), before);
        before = drive->progress();
        if (drive->result().frames % 200 == 0) game.run(1.0 / 60.0);  // the game goes on in between
    }
    EXPECT_EQ(Engine::current(), &game.e());
    ASSERT_TRUE(drive->result().finished) << drive->result().failure;
    EXPECT_EQ(drive->result().time, alone.time);
    EXPECT_EQ(drive->result().hash, alone.hash);
    EXPECT_EQ(drive->progress(), 1.f);
    drive.reset();
    EXPECT_EQ(Engine::current(), &game.e());
    EXPECT_EQ(AcrossScenes::selectedLevel.get(), 7);
    game.run(0.5);
    EXPECT_EQ(game.e().scenes().activeSceneName(), "Main");
}

}  // namespace
}  // namespace sl
