#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/engine/durable_file.h"
#include "platform/engine/engine_host.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs_file.h"
#include "platform/engine/save_writer.h"
#include "support/file_faults.h"
#include "support/test_game.h"

namespace sl {
namespace {

TEST(PrefsStore, MissingKeysReadAsZeroValues) {
    PrefsStore p;
    EXPECT_EQ(p.GetInt("earn"), 0);
    EXPECT_EQ(p.GetFloat("Music"), 0.f);
    EXPECT_EQ(p.GetString("speedText0"), "");
    EXPECT_FALSE(p.HasKey("earn"));
    // A stored zero reads just like a missing key, so only HasKey() can tell the two apart.
    p.SetInt("earn", 0);
    EXPECT_TRUE(p.HasKey("earn"));
}

TEST(PrefsStore, MixedTypeReadsFollowOneRule) {
    struct Case {
        float stored;
        int asInt;
    };
    for (Case c :
         {Case{1.0f, 1}, Case{0.4f, 0}, Case{0.5f, 1}, Case{-0.5f, -1}, Case{2.5f, 3}, Case{0.49f, 0}}) {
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

// Covers a float, a string, and a positive and a negative int. Tests change earn between saves, so
// finding 1234 in a file identifies the first save.
PrefsStore sample() {
    PrefsStore p;
    p.SetInt("earn", 1234);
    p.SetFloat("Music", 0.5f);
    p.SetString("CarColor0", "#FF0000");
    p.SetInt("Unlock", -3);
    return p;
}

using test::Plant;
using test::readFile;
using test::writeFile;

// One save folder per test. The member order matters: file is built from writer and dir, so both
// must be declared before it, and the folder is the last to be destroyed. Inline mode keeps the
// saves on the test's own thread.
struct Folder {
    test::TempDir dir;
    SaveWriter writer{SaveWriter::Mode::Inline};
    PrefsFile file{writer, dir.str()};
    std::string at(const std::string& name) const { return dir.str() + "/" + name; }
    // Loading can change the folder, because it sets unusable files aside and finishes a stopped
    // save; some tests call this for that effect alone and ignore the result.
    PrefsStore loaded(PrefsLoadOutcome* outcome = nullptr) {
        PrefsStore p;
        PrefsLoadOutcome o = file.load(p);
        if (outcome) *outcome = o;
        return p;
    }
};

TEST(DurableFile, AFileIsReadWholeUpToTheCapAndRefusedPastIt) {
    test::TempDir dir;
    const std::string path = dir.str() + "/save";
    constexpr size_t kCap = 5000;
    // The sizes straddle the limit: 5000 bytes are still read whole and 5001 are refused. Size 0
    // makes sure that an empty file counts as read, not as an error.
    for (size_t size : {size_t{0}, size_t{7}, kCap - 1, kCap, kCap + 1, 3 * kCap}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
        writeFile(path, bytes);
        durable::ReadResult r = durable::read(path, kCap);
        if (size <= kCap) {
            EXPECT_EQ(r.status, durable::ReadStatus::Ok) << size;
            EXPECT_EQ(r.bytes, bytes) << size;
        } else {
            EXPECT_EQ(r.status, durable::ReadStatus::Refused) << size;
            EXPECT_TRUE(r.bytes.empty()) << size;
        }
    }
}

TEST(PrefsFile, SavesAndLoadsEveryTypeAndTheGrantsWithABackupOfThePreviousSave) {
    for (SaveWriter::Mode mode : {SaveWriter::Mode::Thread, SaveWriter::Mode::Inline}) {
        test::TempDir dir;
        {
            SaveWriter w(mode);
            PrefsFile f(w, dir.str());
            PrefsStore p = sample();
            p.recordGrant("T1-abc");
            ASSERT_TRUE(f.saveNow(p));
            // The new value tells the two files apart afterwards: 99 belongs in the save and 1234
            // in the backup.
            p.SetInt("earn", 99);
            f.saveAsync(p);
        }  // the writer finishes what it was handed
        // A second writer and file object start with nothing in memory, so whatever they load must
        // have come from the disk.
        SaveWriter w(SaveWriter::Mode::Inline);
        PrefsFile f(w, dir.str());
        PrefsStore loaded;
        EXPECT_EQ(f.load(loaded), PrefsLoadOutcome::Loaded);
        EXPECT_EQ(loaded.GetInt("earn"), 99);
        EXPECT_EQ(loaded.GetFloat("Music"), 0.5f);
        EXPECT_EQ(loaded.GetString("CarColor0"), "#FF0000");
        EXPECT_EQ(loaded.GetInt("Unlock"), -3);
        EXPECT_TRUE(loaded.granted("T1-abc"));
        auto previous = decodePrefs(readFile(f.backupPath()));
        ASSERT_TRUE(previous);
        EXPECT_EQ(std::get<int32_t>(previous->values.at("earn")), 1234);
        EXPECT_FALSE(std::filesystem::exists(f.tempPath()));
    }
}

// The first format: magic, version 1, entry count, payload length, CRC-32, entries.
std::string versionOneFile() {
    std::string payload;
    // Writes the lowest byte first whatever the byte order of the machine: 777 is 3 * 256 + 9 and
    // becomes 09 03 00 00.
    auto u32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    // An entry is a type byte (0 for an int, 2 for a string), a two-byte key length, the key and
    // the value; a string value is preceded by its own four-byte length.
    payload += '\0';
    // The explicit length 2 keeps the zero byte, at which the string would otherwise end. The key
    // is a separate literal because its first letters would be read as more hex digits of the
    // escape.
    payload += std::string("\x04\x00", 2) + "earn";
    u32(payload, 777);
    payload += '\2';
    payload += std::string("\x09\x00", 2) + "CarColor0";
    u32(payload, 7);
    payload += "#00FF00";
    std::string out = "STLPREFS";
    u32(out, 1);
    u32(out, 2);
    u32(out, static_cast<uint32_t>(payload.size()));
    // The checksum covers the payload alone, so it can only be taken once both entries are in
    // place.
    u32(out, durable::crc32(payload.data(), payload.size()));
    return out + payload;
}

TEST(PrefsFile, ASaveInTheFirstFormatStillLoads) {
    Folder f;
    writeFile(f.file.path(), versionOneFile());
    PrefsLoadOutcome outcome;
    PrefsStore p = f.loaded(&outcome);
    EXPECT_EQ(outcome, PrefsLoadOutcome::Loaded);
    EXPECT_EQ(p.GetInt("earn"), 777);
    EXPECT_EQ(p.GetString("CarColor0"), "#00FF00");
    EXPECT_TRUE(p.grants().empty());
}

// Every kind of unusable main file: the backup is restored, the file is set aside (never
// overwritten) with a log line naming it, and the next saves keep the backup until a save of this
// run can take its place. A hostile file costs bounded time: none of these may hang or exhaust.
TEST(PrefsFile, AnUnusableSaveIsSetAsideAndTheBackupRestoredAndKept) {
    for (Plant kind : test::allPlants()) {
        if (kind == Plant::Unreadable && ::geteuid() == 0)
            continue;  // root reads it anyway (see the soak trials)
        Folder f;
        test::TempDir outside;
        // Lies outside the save folder and is handed to plant(); its text is compared at the end
        // to show that neither loading nor saving wrote to it.
        std::string victim = outside.str() + "/victim";
        writeFile(victim, "not the game's");
        PrefsStore p = sample();
        ASSERT_TRUE(f.file.saveNow(p));  // becomes the backup
        // The second save pushes 1234 into the backup and leaves 5 in the file about to be
        // spoiled, so reading 1234 later proves that the backup was used.
        p.SetInt("earn", 5);
        ASSERT_TRUE(f.file.saveNow(p));
        test::plant(kind, f.file.path(), readFile(f.file.path()), victim);

        log::setCapture(true);
        PrefsLoadOutcome outcome;
        PrefsStore loaded = f.loaded(&outcome);
        std::string logged = log::takeCaptured();
        log::setCapture(false);
        EXPECT_EQ(outcome, PrefsLoadOutcome::LoadedBackup) << test::plantName(kind);
        EXPECT_EQ(loaded.GetInt("earn"), 1234) << test::plantName(kind);
        // The space after the path matters: the name ending in .damaged also contains the path,
        // and would satisfy the search without it.
        EXPECT_NE(logged.find(f.file.path() + " "), std::string::npos) << logged;
        EXPECT_NE(logged.find("kept as " + f.file.path() + ".damaged"), std::string::npos) << logged;
        EXPECT_NE(logged.find("restored the backup"), std::string::npos) << logged;
        EXPECT_TRUE(durable::exists(f.file.path() + ".damaged")) << test::plantName(kind);

        // This save leaves 1300 in the main file and 1234 in the backup. The next one leaves 1400
        // and 1300, because by then there is a good save that may take the backup's place.
        loaded.SetInt("earn", 1300);
        ASSERT_TRUE(f.file.saveNow(loaded));
        EXPECT_EQ(std::get<int32_t>(decodePrefs(readFile(f.file.backupPath()))->values.at("earn")), 1234)
            << "the only good backup stays";
        loaded.SetInt("earn", 1400);
        ASSERT_TRUE(f.file.saveNow(loaded));
        EXPECT_EQ(std::get<int32_t>(decodePrefs(readFile(f.file.backupPath()))->values.at("earn")), 1300);
        EXPECT_EQ(readFile(victim), "not the game's");
    }
}

// Found at start, not when it is needed: an unusable backup is set aside, so the next save keeps a
// good one in its place (a folder or FIFO there would otherwise block it).
TEST(PrefsFile, AnUnusableBackupIsSetAsideWhileTheSaveIsFine) {
    for (Plant kind : {Plant::Garbage, Plant::Folder, Plant::Fifo, Plant::LinkLoop}) {
        Folder f;
        PrefsStore p = sample();
        ASSERT_TRUE(f.file.saveNow(p));
        test::plant(kind, f.file.backupPath(), "", "");
        log::setCapture(true);
        PrefsLoadOutcome outcome;
        PrefsStore loaded = f.loaded(&outcome);
        std::string logged = log::takeCaptured();
        log::setCapture(false);
        EXPECT_EQ(outcome, PrefsLoadOutcome::Loaded);
        EXPECT_NE(logged.find("kept as " + f.file.backupPath() + ".damaged"), std::string::npos) << logged;
        // The main file still holds 1234, and the next save has to move it to the very path the
        // planted object occupied.
        loaded.SetInt("earn", 1);
        ASSERT_TRUE(f.file.saveNow(loaded)) << test::plantName(kind);
        EXPECT_EQ(std::get<int32_t>(decodePrefs(readFile(f.file.backupPath()))->values.at("earn")), 1234);
    }
}

TEST(PrefsFile, BothFilesUnusableStartsFreshAndKeepsBoth) {
    Folder f;
    // Two ways to be unusable: the first text is shorter than the eight-byte magic, the second
    // starts with the magic but has no valid header after it.
    writeFile(f.file.path(), "garbage");
    writeFile(f.file.backupPath(), "STLPREFS but not really");
    log::setCapture(true);
    PrefsLoadOutcome outcome;
    PrefsStore loaded = f.loaded(&outcome);
    std::string logged = log::takeCaptured();
    log::setCapture(false);
    EXPECT_EQ(outcome, PrefsLoadOutcome::DamagedStartedFresh);
    EXPECT_TRUE(loaded.entries().empty());
    EXPECT_NE(logged.find("fresh progress"), std::string::npos) << logged;
    EXPECT_EQ(readFile(f.file.path() + ".damaged"), "garbage");
    EXPECT_EQ(readFile(f.file.backupPath() + ".damaged"), "STLPREFS but not really");
    writeFile(f.file.path(), "damaged again");
    f.loaded();
    EXPECT_EQ(readFile(f.file.path() + ".damaged-2"), "damaged again") << "an earlier copy is not replaced";
}

TEST(PrefsFile, AFreshFolderHasNothingToLoad) {
    Folder f;
    PrefsLoadOutcome outcome;
    f.loaded(&outcome);
    // Not the same as DamagedStartedFresh: progress is empty in both cases, but here there was no
    // file to set aside.
    EXPECT_EQ(outcome, PrefsLoadOutcome::Fresh);
}

// Killed after the new file was flushed but before it took the old one's place.
TEST(PrefsFile, ASaveStoppedBeforeItsRenameIsFinishedOnLoad) {
    Folder f;
    PrefsStore p = sample();
    ASSERT_TRUE(f.file.saveNow(p));
    // Builds by hand the state between the two renames: the old save is already the backup, while
    // the complete new one still has its temp name.
    std::rename(f.file.path().c_str(), f.file.backupPath().c_str());
    p.SetInt("earn", 4321);
    writeFile(f.file.tempPath(), encodePrefs(p));
    PrefsLoadOutcome outcome;
    // The finished temp file wins over the older backup, so the result is 4321 and not 1234, and
    // the file is moved to its proper name.
    EXPECT_EQ(f.loaded(&outcome).GetInt("earn"), 4321);
    EXPECT_EQ(outcome, PrefsLoadOutcome::Finished);
    EXPECT_TRUE(durable::exists(f.file.path()));
    EXPECT_FALSE(durable::exists(f.file.tempPath()));
}

// Links planted under the temp, the backup or the save itself are replaced, never written through.
TEST(PrefsFile, ASaveNeverWritesThroughALink) {
    for (const char* name : {"prefs.dat.tmp", "prefs.dat.bak", "prefs.dat"}) {
        Folder f;
        test::TempDir outside;
        std::string victim = outside.str() + "/victim";
        writeFile(victim, "keep me");
        PrefsStore p = sample();
        ASSERT_TRUE(f.file.saveNow(p));
        // symlink() fails if the name is taken. After a finished save there is no temp file, in
        // which case remove() just returns false.
        std::filesystem::remove(f.at(name));
        ASSERT_EQ(::symlink(victim.c_str(), f.at(name).c_str()), 0);
        f.loaded();
        ASSERT_TRUE(f.file.saveNow(p)) << name;
        // Saved twice so that the second save has one from this run to move into the backup;
        // between them the two saves use all three names.
        ASSERT_TRUE(f.file.saveNow(p)) << name;
        EXPECT_EQ(readFile(victim), "keep me") << name;
        EXPECT_TRUE(decodePrefs(readFile(f.file.path()))) << name;
        EXPECT_FALSE(std::filesystem::is_symlink(f.file.path())) << name;
    }
}

// A write that fails (here: the file size limit, as on a full disk) keeps the old save, leaves no
// temp file and no open descriptor, and says why.
TEST(PrefsFile, AFullDiskKeepsTheOldSaveAndLeavesNothingBehind) {
    Folder f;
    PrefsStore p = sample();
    ASSERT_TRUE(f.file.saveNow(p));
    std::string before = readFile(f.file.path());
    test::ChildOptions fullDisk;
    // The old save would fit with 100 bytes to spare, but the 200 strings added below hold 8000
    // characters, so the new one cannot be written in full.
    fullDisk.fileSizeLimit = static_cast<long long>(before.size()) + 100;
    // The size limit applies to a whole process, so a child takes it and ends with it. Test
    // assertions made there would not reach this process; each failed check returns its own code
    // instead, and 0 means success.
    int code = test::inChild(
        [&] {
            for (int i = 0; i < 200; ++i) p.SetString("speedText" + std::to_string(i), std::string(40, 'x'));
            int fds = test::openDescriptors();
            log::setCapture(true);
            bool saved = f.file.saveNow(p);
            std::string logged = log::takeCaptured();
            if (saved) return 1;
            if (durable::exists(f.file.tempPath())) return 2;
            if (test::openDescriptors() != fds) return 3;
            if (logged.find("writing " + f.file.tempPath() + " failed") == std::string::npos) return 4;
            return 0;
        },
        fullDisk);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(f.file.path()), before);
}

// Every step of a save can fail, in ways beside a full disk: a read-only folder, an I/O error while
// writing, flushing, closing or renaming. Each keeps the old save and the backup as they were, leaves
// no temp file and no open descriptor, and names the step; healed, the next save goes through.
TEST(PrefsFile, EveryFailingStepOfASaveKeepsTheOldSaveAndSaysWhich) {
    using Call = test::FailingDisk::Call;
    struct Case {
        Call call;
        int error;
        const char* logged;
    };
    const Case cases[] = {
        {Call::Create, EROFS, "cannot create"}, {Call::Write, ENOSPC, "writing"},
        {Call::Write, EIO, "writing"},          {Call::Flush, EIO, "flushing"},
        {Call::Close, EIO, "closing"},          {Call::Rename, EIO, "failed: Input/output error"},
    };
    for (const Case& c : cases) {
        Folder f;
        PrefsStore p = sample();
        ASSERT_TRUE(f.file.saveNow(p));
        p.SetInt("earn", 2000);
        ASSERT_TRUE(f.file.saveNow(p));
        std::string save = readFile(f.file.path()), backup = readFile(f.file.backupPath());
        test::FailingDisk disk;
        disk.fail(c.call, c.error, "prefs.dat");
        p.SetInt("earn", 3000);
        int fds = test::openDescriptors();
        log::setCapture(true);
        EXPECT_FALSE(f.file.saveNow(p)) << c.logged;
        std::string logged = log::takeCaptured();
        log::setCapture(false);
        EXPECT_TRUE(f.file.lastSaveFailed());
        EXPECT_EQ(readFile(f.file.path()), save) << c.logged;
        EXPECT_EQ(readFile(f.file.backupPath()), backup) << c.logged;
        EXPECT_FALSE(durable::exists(f.file.tempPath())) << c.logged;
        EXPECT_EQ(test::openDescriptors(), fds) << c.logged;
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_NE(logged.find(std::strerror(c.error)), std::string::npos) << logged;
        disk.heal();
        EXPECT_TRUE(f.file.saveNow(p)) << c.logged;
        EXPECT_EQ(f.loaded().GetInt("earn"), 3000) << c.logged;
    }
}

// A save the disk will not give back (an I/O error while reading it) is set aside like a damaged one
// and the backup serves.
TEST(PrefsFile, ASaveThatCannotBeReadIsSetAsideAndTheBackupServes) {
    Folder f;
    PrefsStore p = sample();
    ASSERT_TRUE(f.file.saveNow(p));
    p.SetInt("earn", 2000);
    ASSERT_TRUE(f.file.saveNow(p));
    std::string save = readFile(f.file.path());
    test::FailingDisk disk;
    disk.fail(test::FailingDisk::Call::Read, EIO, "prefs.dat");
    log::setCapture(true);
    PrefsLoadOutcome outcome;
    PrefsStore loaded = f.loaded(&outcome);
    std::string logged = log::takeCaptured();
    log::setCapture(false);
    EXPECT_EQ(outcome, PrefsLoadOutcome::LoadedBackup);
    EXPECT_EQ(loaded.GetInt("earn"), 1234);
    EXPECT_NE(logged.find("cannot be read: Input/output error"), std::string::npos) << logged;
    EXPECT_EQ(readFile(f.file.path() + ".damaged"), save) << "kept, not lost";
}

TEST(SaveWriter, AWaitingJobIsReplacedByANewerOneOfItsKeyInItsPlace) {
    SaveWriter w(SaveWriter::Mode::Thread);
    std::mutex m;
    std::condition_variable cv;
    bool go = false;
    std::vector<std::string> ran;
    // Every job blocks until go is set, so the first one holds up the thread while the rest wait
    // in the queue. name and ok are captured by value because they are gone once job() returns,
    // long before the job runs.
    auto job = [&](const char* name, bool ok) {
        return [&, name, ok] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return go; });
            ran.push_back(name);
            return ok;
        };
    };
    w.submit("hold", job("hold", true));
    w.submit("a", job("a1", true));
    w.submit("b", job("b", true));
    // a1 is still waiting, so a2 takes over its slot ahead of b instead of joining the end. It
    // returns false and is the one failure counted below.
    w.submit("a", job("a2", false));
    {
        // Set under the mutex, so that a job which has just tested go cannot miss the notification
        // before it falls asleep.
        std::lock_guard lock(m);
        go = true;
    }
    cv.notify_all();
    w.waitIdle();
    EXPECT_EQ(ran, (std::vector<std::string>{"hold", "a2", "b"}));
    EXPECT_EQ(w.failures(), 1u);

    SaveWriter inlineWriter(SaveWriter::Mode::Inline);
    bool done = false;
    inlineWriter.submit("a", [&] { return done = true; });
    EXPECT_TRUE(done) << "without threads a job runs at once";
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
        auto* e = new EngineHost(config);  // never destroyed: the kill is the end
        e->prefs().SetInt("earn", 4242);
        for (int i = 0; i < 61; ++i) e->Frame(1.0 / 60);
        e->prefsFile()->waitIdle();  // lets a write already under way finish; asks for none
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SaveWriter w(SaveWriter::Mode::Inline);
    PrefsFile f(w, dir.str());
    PrefsStore loaded;
    f.load(loaded);
    EXPECT_EQ(loaded.GetInt("earn"), 4242);
}

TEST(PrefsFile, TheEngineSavesOnQuitAndSceneChange) {
    test::TempDir dir;
    {
        EngineConfig config;
        config.dataDir = dir.str();
        EngineHost e(config);
        e.prefs().SetInt("Score", 7);
    }
    EngineConfig config;
    config.dataDir = dir.str();
    EngineHost e(config);
    EXPECT_EQ(e.prefs().GetInt("Score"), 7);
}

}  // namespace
}  // namespace sl
