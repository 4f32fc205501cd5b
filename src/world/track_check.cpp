#include "world/track_check.h"

#include <cmath>
#include <cstdio>

#include "world/track_builder.h"

namespace sl {

LevelDriveOptions checkOptions(const TrackSpec& track) {
    float length = 0.f;
    for (const TrackPiece& p : track.pieces) length += p.length;
    LevelDriveOptions options;
    // A slow car still covers 8 m a second; every track gets at least the levels' two minutes.
    options.timeLimit = std::max(120.f, 30.f + length / 8.f);
    return options;
}

ParTimes parTimesFor(float autopilotTime) {
    // The autopilot's own run earns three stars, as it does on every level of the game. The level
    // screen's clock also runs through the countdown at the line, which a check does not drive.
    constexpr float kCountdown = 3.f;
    ParTimes par;
    par.threeStars = std::ceil((autopilotTime * 1.1f + kCountdown + 1.f) * 10.f) / 10.f;
    par.twoStars = std::ceil((autopilotTime * 1.4f + kCountdown + 2.f) * 10.f) / 10.f;
    return par;
}

TrackVerdict judgeDrive(const TrackSpec& track, const LevelDriveResult& result) {
    TrackVerdict v;
    v.finished = result.finished;
    v.place = result.finalPosition;
    v.failure = result.failure;
    char text[160];
    if (result.finished) {
        v.par = parTimesFor(result.time);
        std::snprintf(text, sizeof text, "The autopilot finished in %.1f s",
                      static_cast<double>(result.time));
        v.message = text;
        return v;
    }
    v.piece = static_cast<int>(nearestRoad(layTrack(track), result.finalPosition));
    v.what = result.failure == "fell"    ? "went off the track"
             : result.failure == "stuck" ? "got stuck"
                                         : "did not reach the finish";
    std::snprintf(text, sizeof text, "The autopilot %s at piece %d (%s)", v.what.c_str(), v.piece + 1,
                  pieceTypeName(track.pieces[static_cast<size_t>(v.piece)].type));
    v.message = text;
    return v;
}

TrackVerdict checkTrack(const TrackSpec& track) {
    return judgeDrive(track, LevelDrive(track, checkOptions(track)).run());
}

}  // namespace sl
