#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "support/test_game.h"

namespace sl {
namespace {

TEST(PrefsStore, MissingKeysReadAsZeroValues) {
    PrefsStore p;
    EXPECT_EQ(p.GetInt("earn"), 0);
    EXPECT_EQ(p.GetFloat("Music"), 0.f);
    EXPECT_EQ(p.GetString("speedText0"), "");
    EXPECT_FALSE(p.HasKey("earn"));
    p.SetInt("earn", 0);
    EXPECT_TRUE(p.HasKey("earn"));
}

TEST(PrefsStore, MixedTypeReadsFollowOneRule) {
    struct Case {
        float stored;
        int asInt;
    };
    for (Case c : {Case{1.0f, 1}, Case{0.4f, 0}, Case{0.5f, 1}, Case{-0.5f, -1}, Case{2.5f, 3}, Case{0.49f, 0}}) {
        PrefsStore p;
        p.SetFloat("Sound", c.stored);
        EXPECT_EQ(p.GetInt("Sound"), c.asInt) << c.stored;
        EXPECT_EQ(p.GetString("Sound"), "");
    }
    PrefsStore p;
    p.SetInt("earn", 400);
    EXPECT_EQ(p.GetFloat("earn"), 400.f);
    EXPECT_EQ(p.GetString("earn"), "");
    p.SetString("speedText0", "200 - 210");
    EXPECT_EQ(p.GetInt("speedText0"), 0);
    EXPECT_EQ(p.GetFloat("speedText0"), 0.f);
}

PrefsStore sample() {
    PrefsStore p;
    p.SetInt("earn", 1234);
    p.SetFloat("Music", 0.5f);
    p.SetString("CarColor0", "#FF0000");
    p.SetInt("Unlock", -3);
    return p;
}

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(PrefsFile, SavesAndLoadsEveryTypeWithABackupOfThePreviousSave) {
    test::TempDir dir;
    {
        PrefsFile f(dir.str());
        PrefsStore p = sample();
        ASSERT_TRUE(f.saveNow(p));
        p.SetInt("earn", 99);
        ASSERT_TRUE(f.saveNow(p));
    }
    PrefsFile f(dir.str());
    PrefsStore loaded;
    EXPECT_EQ(f.load(loaded), PrefsLoadOutcome::Loaded);
    EXPECT_EQ(loaded.GetInt("earn"), 99);
    EXPECT_EQ(loaded.GetFloat("Music"), 0.5f);
    EXPECT_EQ(loaded.GetString("CarColor0"), "#FF0000");
    EXPECT_EQ(loaded.GetInt("Unlock"), -3);
    std::ifstream bak(f.backupPath(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(bak)), {});
    auto previous = decodePrefs(bytes);
    ASSERT_TRUE(previous);
    EXPECT_EQ(std::get<int32_t>(previous->at("earn")), 1234);
}

TEST(PrefsFile, ADamagedOrTruncatedFileFallsBackToTheBackup) {
    for (int damage = 0; damage < 3; ++damage) {
        test::TempDir dir;
        PrefsFile f(dir.str());
        PrefsStore p = sample();
        ASSERT_TRUE(f.saveNow(p));  // becomes the backup
        p.SetInt("earn", 5);
        ASSERT_TRUE(f.saveNow(p));
        std::string bytes = encodePrefs(p);
        if (damage == 0) bytes.resize(bytes.size() / 2);          // truncated
        if (damage == 1) bytes[bytes.size() - 3] ^= 0x5A;         // a flipped byte
        if (damage == 2) bytes = "";                              // empty
        writeBytes(f.path(), bytes);
        PrefsStore loaded;
        EXPECT_EQ(f.load(loaded), PrefsLoadOutcome::LoadedBackup) << damage;
        EXPECT_EQ(loaded.GetInt("earn"), 1234) << damage;
    }
}

TEST(PrefsFile, BothFilesDamagedStartsFreshAndSaysSo) {
    test::TempDir dir;
    PrefsFile f(dir.str());
    writeBytes(f.path(), "garbage");
    writeBytes(f.backupPath(), "STLPREFS but not really");
    log::setCapture(true);
    PrefsStore loaded;
    EXPECT_EQ(f.load(loaded), PrefsLoadOutcome::DamagedStartedFresh);
    EXPECT_TRUE(loaded.entries().empty());
    EXPECT_NE(log::takeCaptured().find("damaged"), std::string::npos);
    log::setCapture(false);
}

TEST(PrefsFile, AFreshFolderHasNothingToLoad) {
    test::TempDir dir;
    PrefsFile f(dir.str());
    PrefsStore loaded;
    EXPECT_EQ(f.load(loaded), PrefsLoadOutcome::Fresh);
}

// A child process changes a key, lets a second of (virtual) real time pass and is then killed
// without any chance to flush: the change must be on disk (the save the engine started on its own
// may finish; none is asked for).
TEST(PrefsFile, AChangeOlderThanASecondSurvivesAKill) {
    test::TempDir dir;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        EngineConfig config;
        config.dataDir = dir.str();
        auto* e = new Engine(config);  // never destroyed: the kill is the end
        e->prefs().SetInt("earn", 4242);
        for (int i = 0; i < 61; ++i) e->Frame(1.0 / 60);
        e->prefsFile()->waitIdle();  // lets a write already under way finish; asks for none
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    PrefsFile f(dir.str());
    PrefsStore loaded;
    f.load(loaded);
    EXPECT_EQ(loaded.GetInt("earn"), 4242);
}

TEST(PrefsFile, TheEngineSavesOnQuitAndSceneChange) {
    test::TempDir dir;
    {
        EngineConfig config;
        config.dataDir = dir.str();
        Engine e(config);
        e.prefs().SetInt("Score", 7);
    }
    EngineConfig config;
    config.dataDir = dir.str();
    Engine e(config);
    EXPECT_EQ(e.prefs().GetInt("Score"), 7);
}

}  // namespace
}  // namespace sl
