/*
 * Finishes and reports one drive before the next begins, in file order.
 */
#include "app/level_runs.h"

namespace sl {

void driveLevelsInTurn(const std::vector<std::string>& files, const LevelDriveDone& done) {
    for (size_t i = 0; i < files.size(); ++i) done(i, LevelDrive(files[i], LevelDriveOptions{}).run());
}

}  // namespace sl
