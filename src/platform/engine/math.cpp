#include "platform/engine/math.h"

#include <cmath>

namespace sl {

Quat eulerDegrees(float pitch, float yaw, float roll) {
    Quat qy = glm::angleAxis(glm::radians(yaw), kUp);
    Quat qx = glm::angleAxis(glm::radians(pitch), kRight);
    Quat qz = glm::angleAxis(glm::radians(roll), Vec3{0, 0, 1});
    // Applied to a vector, this rolls first, then pitches, then yaws; toEulerDegrees solves for
    // exactly this order.
    return qy * qx * qz;
}

Quat eulerDegrees(Vec3 degrees) {
    return eulerDegrees(degrees.x, degrees.y, degrees.z);
}

static float wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0) w += 360.f;
    // A tiny negative remainder plus 360 can round to 360 itself, which must become 0.
    if (w >= 360.f) w -= 360.f;
    return w;
}

Vec3 toEulerDegrees(const Quat& q) {
    // Rotation matrix of yaw(Y) * pitch(X) * roll(Z); solve for the three angles.
    Mat4 m = glm::mat4_cast(glm::normalize(q));
    float sinPitch = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinPitch = std::fmax(-1.f, std::fmin(1.f, sinPitch));
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, yaw and roll turn about the same axis, so roll is fixed at 0
        // and yaw takes the whole turn.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    }
    return {wrap360(glm::degrees(pitch)), wrap360(glm::degrees(yaw)), wrap360(glm::degrees(roll))};
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.f) return target;
    return current + d / len * maxDelta;
}

}  // namespace sl
