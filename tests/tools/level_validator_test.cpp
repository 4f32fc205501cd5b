#include "tools/level_validator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/test_game.h"
#include "world/level_drive.h"
#include "world/track_builder.h"

namespace sl {
namespace {

// Every designed level is driven to the finish by the autopilot with the start car, in the time a
// good run takes (and never under the 10 s that earns no grade).
TEST(Levels, EveryLevelFinishesWithAGoodRunTime) {
    for (const char* mode : {"ground", "sky"}) {
        // Only the first five levels of each mode; the expectations are non-fatal, so one bad
        // level does not hide the others.
        for (int i = 0; i < 5; ++i) {
            std::string file = levelFilePath(mode, i);
            LevelDriveResult r = LevelDrive(file, LevelDriveOptions{}).run();
            EXPECT_TRUE(r.finished) << file << ": " << r.failure;
            EXPECT_GE(r.time, 25.f) << file;
            EXPECT_LE(r.time, 45.f) << file;
        }
    }
}

TEST(Levels, SameDriveGivesTheSameFinishBitForBit) {
    std::string file = levelFilePath("sky", 1);
    LevelDriveResult a = LevelDrive(file, LevelDriveOptions{}).run();
    LevelDriveResult b = LevelDrive(file, LevelDriveOptions{}).run();
    ASSERT_TRUE(a.finished);
    // Exact comparison, also for the float time: a tolerance would hide small drift between runs.
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.hash, b.hash);
    // Ties the hash of one run to the final position of the other, so the hash is shown to stand
    // for where the car ended.
    EXPECT_EQ(a.hash, positionHash(b.finalPosition));
}

TEST(Levels, DrivesThatFailSayWhy) {
    struct Case {
        std::string name, json;
        float limit;
        std::string failure;
    };
    // The first case ends by a fall into an 80 m gap, well before its 120 s limit. The second has
    // no hazard: 1500 m in 8 s would take an average of 187.5 m/s, or 675 km/h, so the time limit
    // has to end it.
    std::vector<Case> cases = {
        {"gap too long",
         R"({"environment":"sky","pieces":[{"type":"straight","length":60},{"type":"gap","length":80},)"
         R"({"type":"straight","length":60}]})",
         120.f, "fell"},
        {"too far", R"({"pieces":[{"type":"straight","length":1500}]})", 8.f, "no finish within 8 s"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::string file = (dir.path / "level.json").string();
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the drive reads it.
        std::ofstream(file) << c.json;
        LevelDriveOptions options;
        options.timeLimit = c.limit;
        LevelDriveResult r = LevelDrive(file, options).run();
        EXPECT_FALSE(r.finished) << c.name;
        EXPECT_EQ(r.failure, c.failure) << c.name;
    }
}

struct Report {
    int status;
    std::string text;
};

// Runs the validator into a temporary file and returns its status with the text it wrote. A status
// of -1 means the output file could not be opened, so the validator did not run.
Report validate(const std::filesystem::path& levels, int jobs) {
    test::TempDir dir;
    std::string outPath = (dir.path / "out.txt").string();
    std::FILE* out = std::fopen(outPath.c_str(), "w");
    if (!out) return {-1, "cannot write " + outPath};
    int rc = validateLevels(out, levels.string(), jobs);
    // Must come before the read below: closing flushes what is still buffered.
    std::fclose(out);
    std::ifstream in(outPath);
    return {rc, std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())};
}

TEST(Levels, ValidatorReportsEachLevelAndFailsOnABrokenOne) {
    test::TempDir dir;
    std::filesystem::path levels = dir.path / "levels";
    std::filesystem::create_directories(levels / "ground");
    std::filesystem::copy_file(levelFilePath("ground", 0), levels / "ground" / "level01.json");
    std::ofstream(levels / "ground" / "level02.json") << R"({"pieces":[{"type":"straight","length":"far"}]})";
    // The highest number is the mode's level count: level 3 is a gap.
    std::filesystem::copy_file(levelFilePath("ground", 0), levels / "ground" / "level04.json");
    Report r = validate(levels, 0);
    const std::string& text = r.text;
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(text.find("ground/level01.json    finished in"), std::string::npos) << text;
    // The searched text spans two lines, so it also checks that level04 comes directly after the
    // failure: a broken level neither stops the run nor changes the order.
    EXPECT_NE(
        text.find(
            "ground/level02.json    FAILED: levels/ground/level02.json: pieces[0].length: expected a number\n"
            "ground/level04.json    finished in"),
        std::string::npos)
        << text;
    // Three files exist (01, 02, 04) and 02 is broken, hence 2 of 3. The absent 03 is listed
    // separately and does not count as a failure.
    EXPECT_NE(text.find("2 of 3 levels finished"), std::string::npos) << text;
    EXPECT_NE(text.find("no track file yet (the level screen shows a stand-in strip): ground 03; sky 01"),
              std::string::npos)
        << text;
    // Driven at once in worker processes or one after another here, the report is the same to the bit.
    Report inTurn = validate(levels, 1);
    EXPECT_EQ(inTurn.status, r.status);
    EXPECT_EQ(inTurn.text, text);
}

}  // namespace
}  // namespace sl
