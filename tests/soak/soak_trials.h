#pragma once
// Trials over what the game keeps on disk. `make test` runs them short and seeded; `make soak`
// (STUNTLINE_SOAK=1) runs them long and prints the figures.
//
// - Kill trials: a child process plays (buys coin packs, or finishes and claims levels) and is
//   killed with SIGKILL at a random moment; the next start must show every purchase the store
//   recorded exactly once, and progress at least as new as what the game had on disk. The backup
//   trial damages the progress file after the kill, so progress comes from the backup.
// - Two copies: two copies of the game on one data folder, both buying, or one idle in the main
//   menu while the other buys; every purchase taken must arrive, and the second copy must be refused.
// - File trials: each save file (and its backup and temp names) replaced by damaged bytes, a FIFO,
//   a device, a link, a folder, a huge or an unreadable file; the game must start in bounded time,
//   log the file, set it aside, keep what a backup holds and write nothing through a link.
// - A monkey player: random presses on whatever is pressable, random driving, restarts, checking
//   "earn" >= 0, "Unlock" within 0..19, "TutStates" never decreasing and progress unchanged across
//   a restart.
#include <string>
#include <vector>

namespace sl::soak {

// True when STUNTLINE_SOAK is set: the long trials of `make soak`.
bool longRun();

struct Figures {
    std::string name;
    long trials = 0;
    long purchases = 0;         // purchases the store recorded (taken)
    long arrived = 0;           // of those, the ones whose coins were there on the next start
    long refused = 0;           // copies of the game that did not start: the folder was in use
    long losses = 0;            // recorded purchases, or progress on disk, missing after a restart
    long doubleDeliveries = 0;  // purchases delivered more than once
    long damaged = 0;           // restarts that found a save damaged
    long restarts = 0;
    long statesOnDisk = 0;  // distinct progress states the game reported on disk before a kill
    long scenesVisited = 0;
    // Kills that found a purchase recorded but not granted yet, and granted but not confirmed yet.
    long killedBeforeGrant = 0, killedBeforeConfirmation = 0;
    long restoredBackups = 0;           // starts whose progress came from the backup
    std::vector<std::string> failures;  // what went wrong, each naming the trial
    std::string summary() const;
};

Figures killWhileBuying(int trials, unsigned seed);
// The same, and then the progress file damaged: progress comes from the backup.
Figures killWhileBuyingThenRestoreTheBackup(int trials, unsigned seed);
Figures twoCopies(int trials, unsigned seed);
Figures killWhilePlaying(int trials, unsigned seed);
// Every kind of damaged and special file in place of each save file; `randomDamages` more random
// byte damages of each file on top.
Figures damagedAndSpecialFiles(int randomDamages, unsigned seed);
Figures monkeyPlayer(long actions, unsigned seed);

}  // namespace sl::soak
