#pragma once
// World conventions: metres, Y up, right-handed; an object's forward is -Z and its right is +X.
// Euler angles are degrees (pitch about X, yaw about Y, roll about Z) and compose as yaw * pitch * roll.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace sl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color rgb(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static Color hex(unsigned rgb, float a = 1.f) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
    }
};

inline constexpr Vec3 kForward{0, 0, -1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};

Quat eulerDegrees(Vec3 degrees);
Quat eulerDegrees(float pitch, float yaw, float roll);
// The inverse of eulerDegrees, each angle in [0, 360).
Vec3 toEulerDegrees(const Quat& q);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace sl
