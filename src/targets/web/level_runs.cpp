#include "targets/target.h"

namespace sl {

// The browser has no worker processes: one drive after another.
void driveLevels(const std::vector<std::string>& files, int, const LevelDriveDone& done) {
    driveLevelsInTurn(files, done);
}

}  // namespace sl
