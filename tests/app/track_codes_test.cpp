// Share codes on the command line: a level file's code opens to play (with a script too); a bad
// code ends the program with a message and a non-zero status, a bad link opens My tracks saying so.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/test_game.h"

namespace sl::test {
namespace {

std::string levelFile(const char* mode, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "/assets/levels/%s/level%02d.json", mode, number);
    return std::string(STUNTLINE_SOURCE_DIR) + name;
}

std::string codeOf(const std::string& file) {
    BinaryRun r = runGameBinary("--share-track " + file);
    EXPECT_EQ(r.status, 0) << r.out;
    std::string code = r.out.substr(0, r.out.find('\n'));
    return code;
}

TEST(TrackCodes, ALevelsCodeOpensToPlayAndTheAutopilotFinishesIt) {
    const std::string code = codeOf(levelFile("ground", 1));
    EXPECT_LE(code.size(), 600u);
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    TempDir dir;
    const std::string script = dir.str() + "/play.script";
    std::ofstream(script) << "wait 0.5\nexpect scene PlayTrack\nexpect text levelNumber First Jump\n"
                             "autopilot on\nuntil active completePanel 90\nwait 2\nexpect active Star1\n";
    BinaryRun r = runGameBinary("--open-track " + code + " --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find(" passed, 0 failed"), std::string::npos) << r.out;
}

TEST(TrackCodes, ABadCodeEndsTheProgramWithAMessage) {
    const std::string good = codeOf(levelFile("sky", 3));
    struct Case {
        std::string name, code, says;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() / 4 * 4 - 4), "checksum does not match"},
        {"mistyped", "Z" + good.substr(1), "checksum does not match"},
        {"a character no code has", good.substr(0, 8) + "*" + good.substr(9), "a character no code has ('*'"},
        {"huge", std::string(20000, 'B'), "too long to be one (20000 characters"},
        {"empty", "", "the track code is empty"},
    };
    for (const Case& c : cases) {
        BinaryRun r = runGameBinary("--open-track '" + c.code + "'");
        EXPECT_EQ(r.status, 1) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find("stuntline: --open-track: the track code"), std::string::npos)
            << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << ": " << r.out;
    }
}

TEST(TrackCodes, ATrackTheAutopilotCannotFinishIsNotShared) {
    TempDir dir;
    const std::string file = dir.str() + "/leap.json";
    std::ofstream(file) << R"({"name": "Too Far", "pieces": [{"type": "straight", "length": 80},
        {"type": "rampUp", "length": 16, "rise": 2}, {"type": "gap", "length": 90},
        {"type": "rampDown", "length": 18}, {"type": "straight", "length": 60}]})";
    BinaryRun r = runGameBinary("--share-track " + file);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("leap.json is not shared: The autopilot went off the track at piece 3 (gap)"),
              std::string::npos)
        << r.out;
    std::ofstream(file) << R"({"name": "Typo", "pieces": [{"type": "straigth", "length": 80}]})";
    r = runGameBinary("--share-track " + file);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("pieces[0].type: unknown piece \"straigth\""), std::string::npos) << r.out;
}

TEST(TrackCodes, ABadLinkOpensMyTracksWithANoticeThatSaysWhy) {
    TempDir dir;
    const std::string script = dir.str() + "/link.script";
    std::ofstream(script) << "wait 0.5\nexpect scene MyTracks\nexpect active MyTracksNotice\n"
                             "expect text NoticeText The track code is empty\nexpect inactive EmptyNote\n"
                             "click NoticeOk\nexpect inactive MyTracksNotice\nexpect active EmptyNote\n";
    BinaryRun r = runGameBinary("--track-link '' --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("6 passed, 0 failed"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace sl::test
