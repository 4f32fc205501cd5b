#include <algorithm>
#include <cmath>

#include "world/track_path.h"

namespace sl {

size_t TrackPath::nearest(Vec3 p, size_t from) const {
    if (points.empty()) return 0;
    size_t begin = from > 3 ? from - 3 : 0;
    size_t end = std::min(points.size(), from + 40);
    size_t best = std::min(from, points.size() - 1);
    float bestD = 1e30f;
    for (size_t i = begin; i < end; ++i) {
        float d = glm::length(points[i].position - p);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

float TrackPath::distanceTo(size_t index) const {
    float d = 0.f;
    for (size_t i = 1; i <= index && i < points.size(); ++i)
        d += glm::length(points[i].position - points[i - 1].position);
    return d;
}

namespace {
Vec3 flat(Vec3 v) {
    return Vec3(v.x, 0.f, v.z);
}
}  // namespace

bool TrackPath::restingPlaceNear(Vec3 p, Vec3& position, Vec3& forward) const {
    if (empty()) return false;
    auto along = [this](size_t i) {
        size_t a = i + 1 < points.size() ? i : i - 1;
        return points[a + 1].position - points[a].position;
    };
    size_t best = points.size(), fallback = points.size();
    float bestD = 1e30f, fallbackD = 1e30f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].airborne) continue;
        float d = glm::length(points[i].position - p);
        Vec3 dir = along(i);
        bool gentle = glm::length(dir) > 1e-3f && std::abs(glm::normalize(dir).y) < 0.35f;
        if (gentle && d < bestD) bestD = d, best = i;
        if (d < fallbackD) fallbackD = d, fallback = i;
    }
    if (best == points.size()) best = fallback;
    if (best == points.size()) best = 0;
    position = points[best].position;
    Vec3 level = flat(along(best));
    forward = glm::length(level) > 1e-3f ? glm::normalize(level) : Vec3(0.f, 0.f, -1.f);
    return true;
}

AutopilotCommand autopilotDrive(const TrackPath& path, size_t& progress, Vec3 position, Vec3 forward,
                                Vec3 velocity, float steeringAngleDeg, float topSpeedKmh) {
    AutopilotCommand cmd;
    if (path.empty()) return cmd;
    progress = path.nearest(position, progress);
    float speed = glm::length(flat(velocity));
    const PathPoint& here = path.points[progress];

    // Aim at a point further ahead the faster the car goes (pure pursuit).
    float lookahead = std::clamp(4.f + speed * 0.45f, 6.f, 26.f);
    size_t aim = progress;
    float run = 0.f;
    while (aim + 1 < path.points.size() && run < lookahead) {
        run += glm::length(path.points[aim + 1].position - path.points[aim].position);
        ++aim;
    }
    Vec3 toAim = flat(path.points[aim].position - position);
    Vec3 ahead = flat(forward);
    if (glm::length(toAim) > 0.01f && glm::length(ahead) > 0.01f) {
        toAim = glm::normalize(toAim);
        ahead = glm::normalize(ahead);
        float cross = ahead.x * toAim.z - ahead.z * toAim.x;  // > 0: the aim lies to the right
        float angle = std::atan2(cross, glm::dot(ahead, toAim));
        float usable = glm::radians(std::max(steeringAngleDeg, 1.f));
        cmd.steer = std::clamp(angle * 1.6f / usable, -1.f, 1.f);
    }
    if (here.airborne) cmd.steer = 0.f;

    // The slowest hint within the braking distance ahead sets the speed to hold now.
    float target = std::min(here.speedKmh, topSpeedKmh);
    float brakeReach = 10.f + speed * speed / (2.f * 6.f);
    run = 0.f;
    for (size_t i = progress + 1; i < path.points.size() && run < brakeReach; ++i) {
        run += glm::length(path.points[i].position - path.points[i - 1].position);
        // What speed may the car have here so that it can still slow down to the hint there?
        float vThere = path.points[i].speedKmh / 3.6f;
        float allowed = std::sqrt(vThere * vThere + 2.f * 6.f * std::max(run - 6.f, 0.f)) * 3.6f;
        target = std::min(target, allowed);
    }
    float kmh = speed * 3.6f;
    if (kmh < target - 2.f) {
        cmd.throttle = 1.f;
    } else if (kmh > target + 6.f) {
        cmd.brake = std::clamp((kmh - target) / 20.f, 0.3f, 1.f);
    } else {
        cmd.throttle = std::clamp((target - kmh + 2.f) / 6.f, 0.f, 1.f);
    }
    return cmd;
}

AutopilotCommand TrackPathHolder::drive(size_t& progress, Vec3 position, Vec3 forward, Vec3 velocity,
                                        float steeringAngleDeg, float topSpeedKmh) const {
    return autopilotDrive(path, progress, position, forward, velocity, steeringAngleDeg, topSpeedKmh);
}

}  // namespace sl
