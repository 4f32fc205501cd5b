#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/test_game.h"

namespace sl {
namespace {

namespace fs = std::filesystem;

using GameRun = test::BinaryRun;

GameRun game(const std::string& arguments) {
    return test::runGameBinary(arguments);
}

TEST(ContentPipeline, ListObjectsShowsWhatAScriptCanPress) {
    GameRun r = game("--scene Main --list-objects");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("scene Main\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Play  [button]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("coinsText  [text \"0\"]"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("_musicSlider"), std::string::npos) << "the settings panel is closed";
}

// A modder's copy of the data: a mode with three levels, one of them misspelt, read without a rebuild.
TEST(ContentPipeline, ARunningGameReadsTheLevelsOfItsAssetFolder) {
    test::TempDir assets;
    fs::copy(fs::path(STUNTLINE_SOURCE_DIR) / "assets", assets.path, fs::copy_options::recursive);
    // File names are compared as text, which follows the level numbers because they are
    // zero-padded: 01 to 03 stay, 04 and later go.
    for (const auto& f : fs::directory_iterator(assets.path / "levels" / "ground"))
        if (f.path().filename() > "level03.json") fs::remove(f.path());
    fs::path third = assets.path / "levels" / "ground" / "level03.json";
    fs::remove(third);
    std::FILE* f = std::fopen(third.string().c_str(), "w");
    // The field name is misspelt on purpose; the loader must report it with file, piece index and
    // field.
    std::fputs(R"({"pieces": [{"type": "straight", "lenght": 40}]})", f);
    std::fclose(f);

    GameRun r = game("--assets " + assets.str() + " --scene LevelSelction --list-objects");
    EXPECT_NE(r.out.find("Level3  [button"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Level4"), std::string::npos) << r.out;
    r = game("--assets " + assets.str() + " --scene LevelsScene --list-objects");
    EXPECT_NE(r.out.find("levels/ground/level03.json: pieces[0].lenght: unknown field"), std::string::npos)
        << r.out;

    // A path that does not exist must give a message.
    EXPECT_NE(game("--assets " + assets.str() + "/none --scene Main").out.find("is not a folder"),
              std::string::npos);
}

}  // namespace
}  // namespace sl
