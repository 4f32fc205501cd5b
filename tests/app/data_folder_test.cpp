#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/engine/data_folder_lock.h"
#include "support/file_faults.h"
#include "support/test_game.h"

namespace sl {
namespace {

// The game run as from the command line, headless on `dataDir`, in a child; its exit status and
// what it said on stderr.
struct GameRun {
    int status;
    std::string said;
};

GameRun runGame(const std::string& dataDir) {
    test::TempDir out;
    const std::string said = out.str() + "/stderr", script = out.str() + "/play.script";
    test::writeFile(script, "wait 1\n");
    int status = test::inChild([&] {
        std::freopen(said.c_str(), "w", stderr);
        std::vector<std::string> args = {"stuntline", "--headless", "--data-dir",
                                         dataDir,     "--script",   script};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        int code = runApp(static_cast<int>(argv.size()), argv.data());
        std::fflush(stderr);  // the child ends without flushing
        return code;
    });
    return {status, test::readFile(said)};
}

// A copy of the game that holds `dataDir` until it is killed.
struct RunningCopy {
    pid_t pid = -1;
    explicit RunningCopy(const std::string& dataDir) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid = test::startChild([&] {
            AppOptions options;
            options.dataDir = dataDir;
            if (!useDataDir(options)) return 1;
            [[maybe_unused]] ssize_t n = ::write(ready[1], "r", 1);
            for (;;) ::pause();
        });
        char c = 0;
        [[maybe_unused]] ssize_t n = ::read(ready[0], &c, 1);
        ::close(ready[0]);
        ::close(ready[1]);
    }
    void kill() {
        ::kill(pid, SIGKILL);
        test::waitChild(pid);
        pid = -1;
    }
    ~RunningCopy() {
        if (pid > 0) kill();
    }
};

// A second copy on the same data folder says plainly why it does not start and exits with a failure;
// one with a folder of its own plays; once the first has ended (killed, here), the folder is free.
TEST(DataFolder, ASecondCopyOnTheSameFolderIsRefusedAndSaysSo) {
    test::TempDir dir, own;
    RunningCopy first(dir.str());
    GameRun second = runGame(dir.str());
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.said.find("the game is already running with the data folder " + dir.str() +
                               " (process " + std::to_string(first.pid) + ")"),
              std::string::npos)
        << second.said;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.dat")) << "the refused copy wrote nothing";
    EXPECT_EQ(runGame(own.str()).status, 0) << "a --data-dir of its own";
    first.kill();
    GameRun after = runGame(dir.str());
    EXPECT_EQ(after.status, 0) << after.said;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "prefs.dat"));
}

// A folder the game may not write to is still held (so a second copy is refused there too) when its
// lock file is in place, and played in without a lock when not even that file can be made.
TEST(DataFolder, AReadOnlyFolderStillKeepsASecondCopyOut) {
    for (bool lockFileThere : {true, false}) {
        test::TempDir dir;
        if (lockFileThere) test::writeFile(dir.str() + "/" + kDataFolderLockFile, "");
        ::chmod(dir.str().c_str(), 0555);
        test::ChildOptions user;
        user.unprivileged = true;
        int code = test::inChild(
            [&] {
                std::string error;
                if (!holdDataFolder(dir.str(), error)) return 1;
                int second = test::inChild([&] { return holdDataFolder(dir.str(), error) ? 0 : 3; });
                return second == (lockFileThere ? 3 : 0) ? 0 : 2;
            },
            user);
        ::chmod(dir.str().c_str(), 0755);
        EXPECT_EQ(code, 0) << lockFileThere;
    }
}

}  // namespace
}  // namespace sl
