#include "menus/track_check_run.h"

namespace sl {

TrackCheckRun::TrackCheckRun(const TrackSpec& track)
    : track_(track), drive_(std::make_unique<LevelDrive>(track, checkOptions(track))) {}

bool TrackCheckRun::advance() {
    for (int i = 0; i < kFramesPerSlice && !decided_; ++i) decided_ = !drive_->step();
    return decided_;
}

}  // namespace sl
