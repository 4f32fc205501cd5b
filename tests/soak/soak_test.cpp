#include <gtest/gtest.h>

#include <cstdio>

#include "soak/soak_trials.h"

namespace sl::soak {
namespace {

// Short and seeded here; `make soak` runs the long trials and prints the same figures.
std::string report(const Figures& f) {
    std::printf("%s\n", f.summary().c_str());
    std::string all;
    for (const auto& failure : f.failures) all += failure + "\n";
    return all;
}

TEST(Soak, KillWhileBuyingNeitherLosesNorDoublesAPurchase) {
    Figures f = killWhileBuying(longRun() ? 1000 : 8, 14);
    std::string failures = report(f);
    EXPECT_EQ(f.losses, 0);
    EXPECT_EQ(f.doubleDeliveries, 0);
    EXPECT_GT(f.purchases, 0) << "the trials bought nothing";
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(Soak, AKillAndARestoredBackupNeitherLoseNorDoubleAPurchase) {
    Figures f = killWhileBuyingThenRestoreTheBackup(longRun() ? 600 : 8, 18);
    std::string failures = report(f);
    EXPECT_EQ(f.losses, 0);
    EXPECT_EQ(f.doubleDeliveries, 0);
    EXPECT_GT(f.restoredBackups, 0) << "no trial restored the backup";
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(Soak, TwoCopiesOnOneFolderLoseNoPurchase) {
    Figures f = twoCopies(longRun() ? 200 : 4, 19);
    std::string failures = report(f);
    EXPECT_EQ(f.losses, 0);
    EXPECT_EQ(f.refused, f.trials) << "one copy of each pair is refused";
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(Soak, KillWhilePlayingKeepsTheProgressOnDisk) {
    Figures f = killWhilePlaying(longRun() ? 300 : 3, 15);
    std::string failures = report(f);
    EXPECT_EQ(f.losses, 0);
    EXPECT_EQ(f.damaged, 0);
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(Soak, DamagedAndSpecialFilesAreHandledInBoundedTime) {
    // With 0 random damages the fixed cases still run, so the short test covers each planted
    // fault.
    Figures f = damagedAndSpecialFiles(longRun() ? 200 : 0, 16);
    std::string failures = report(f);
    EXPECT_TRUE(failures.empty()) << failures;
}

TEST(Soak, AMonkeyPlayerKeepsTheStoresInvariants) {
    Figures f = monkeyPlayer(longRun() ? 50000 : 300, 17);
    std::string failures = report(f);
    // The trial ends with a restart of its own, so this holds even when no random action asked for
    // one.
    EXPECT_GT(f.restarts, 0);
    EXPECT_TRUE(failures.empty()) << failures;
}

}  // namespace
}  // namespace sl::soak
