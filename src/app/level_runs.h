#pragma once
// Drives level files headless to their end, several at once where the target can.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "world/level_drive.h"

namespace sl {

// Called once per file, in the order of the files, each as soon as it and every file before it
// are decided.
using LevelDriveDone = std::function<void(size_t index, const LevelDriveResult& result)>;

// Drives every file with LevelDriveOptions{}. `jobs` is how many may run at once (0: one per core
// this process may use). A drive's result depends on its file alone, so it is the same whichever
// way they run. On the desktop, drives run in worker processes of their own; a worker that dies
// fails the level it was driving with a message that says so. The browser drives them in turn.
void driveLevels(const std::vector<std::string>& files, int jobs, const LevelDriveDone& done);
// One after another in this process.
void driveLevelsInTurn(const std::vector<std::string>& files, const LevelDriveDone& done);

}  // namespace sl
