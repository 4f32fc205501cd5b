#pragma once
// Clearing a player's own track for sharing: the autopilot drives it from its start to its finish
// with the start car, as `--validate-levels` drives the levels, and its time sets the par times. A
// track it cannot finish is told by the piece where the drive ended.
#include <string>

#include "world/level_drive.h"
#include "world/track_file.h"

namespace sl {

struct TrackVerdict {
    bool finished = false;
    ParTimes par;         // when finished
    int piece = 0;        // where the drive ended, when not (0-based)
    Vec3 place{0.f};      // the car's last position
    std::string failure;  // "fell", "stuck", ...
    std::string what;     // what happened there: "went off the track", "got stuck", ...
    std::string message;  // "The autopilot finished in 31.2 s", or where it failed (the file's names)
};

// The drive of a check: longer tracks get longer to reach their finish.
LevelDriveOptions checkOptions(const TrackSpec& track);
// Three stars within a tenth more than the autopilot's time (and a second), two within two fifths
// more (and two seconds), each with the level screen's countdown at the line; rounded up to tenths.
ParTimes parTimesFor(float autopilotTime);
TrackVerdict judgeDrive(const TrackSpec& track, const LevelDriveResult& result);
// Drives `track` to its end in one go (the command line; the game drives it over frames).
TrackVerdict checkTrack(const TrackSpec& track);

}  // namespace sl
