#pragma once
// The autopilot's check of a track inside the game, driven a slice at a time between the game's
// frames, so the screen goes on (the browser has no worker to hand the drive to). The slices are a
// fixed number of the drive's frames, so a check comes out the same on every machine.
#include <memory>

#include "world/track_check.h"

namespace sl {

class TrackCheckRun {
public:
    static constexpr int kFramesPerSlice = 40;  // 2/3 s of driving per frame of the game

    explicit TrackCheckRun(const TrackSpec& track);
    // Drives the next slice; true once the drive is decided.
    bool advance();
    bool decided() const { return decided_; }
    float progress() const { return drive_->progress(); }
    TrackVerdict verdict() const { return judgeDrive(track_, drive_->result()); }

private:
    TrackSpec track_;
    std::unique_ptr<LevelDrive> drive_;
    bool decided_ = false;
};

}  // namespace sl
