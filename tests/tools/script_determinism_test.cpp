#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/test_game.h"

namespace sl {
namespace {

// Plays a script on the game binary with a fresh data folder and returns what it printed.
std::string play(const std::string& script, unsigned seed) {
    test::TempDir dir;
    std::string file = (dir.path / "drive.script").string();
    std::ofstream(file) << script;
    std::string command = std::string(STUNTLINE_BINARY) + " --headless --data-dir " + dir.str() +
                          "/data --seed " + std::to_string(seed) + " --scene LevelsScene --script " + file +
                          " 2>/dev/null";
    std::string out;
    if (std::FILE* p = popen(command.c_str(), "r")) {
        std::array<char, 256> buf{};
        while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
        pclose(p);
    }
    return out;
}

// The same script with the same seed drives the same race: the finish to the frame, and the car's
// final place to the last printed digit.
TEST(ScriptDeterminism, SameScriptAndSeedDriveTheSameRace) {
    const std::string script =
        "autopilot on\nwait 20\nprint car\nwait 25\nexpect active completePanel\nprint car\n";
    std::string a = play(script, 7), b = play(script, 7);
    ASSERT_NE(a.find("car "), std::string::npos) << a;
    EXPECT_NE(a.find("1 passed, 0 failed"), std::string::npos) << a;
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace sl
