#pragma once
// The centre line of a track with a speed hint per point, for the autopilot (and the validator), and
// the places along it a car is put back on the road.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/autopilot_route.h"

namespace sl {

struct PathPoint {
    Vec3 position{0.f};
    float speedKmh = 80.f;  // the speed to hold when passing here
    float width = 10.f;     // road width at this point
    bool airborne = false;  // over a gap: hold the wheel straight
};

struct TrackPath {
    std::vector<PathPoint> points;
    bool empty() const { return points.size() < 2; }
    // The index of the point nearest to `p`, searched forward from `from` (never going back more
    // than a few points, so a track crossing itself is not confused).
    size_t nearest(Vec3 p, size_t from) const;
    // Length along the line from the first point to `index`.
    float distanceTo(size_t index) const;
    // Where a car is put back on the road near `p`: the nearest point that is neither over a gap nor
    // on a steep ramp or wall (or, on a line of nothing else, the nearest not over a gap), and the
    // level direction along the line from there. False for an empty line.
    bool restingPlaceNear(Vec3 p, Vec3& position, Vec3& forward) const;
};

// Put on a level's root by the track builder; the autopilot drives along the active one.
class TrackPathHolder : public AutopilotRoute {
public:
    TrackPath path;
    std::string theme;  // the level file's theme ("meadow", "desert", ...), for its sky and light

    // autopilotDrive along `path`.
    AutopilotCommand drive(size_t& progress, Vec3 position, Vec3 forward, Vec3 velocity,
                           float steeringAngleDeg, float topSpeedKmh) const override;
};

// Steers towards a point ahead on the path and keeps the speed of the hints ahead. `progress` is
// the autopilot's memory of where along the path the car is.
AutopilotCommand autopilotDrive(const TrackPath& path, size_t& progress, Vec3 position, Vec3 forward,
                                Vec3 velocity, float steeringAngleDeg, float topSpeedKmh);

}  // namespace sl
