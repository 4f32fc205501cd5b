#pragma once
// Conversions between the engine's glm types and Bullet's (platform backend files only).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "platform/engine/math.h"

namespace sl {

inline btVector3 toBt(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace sl
