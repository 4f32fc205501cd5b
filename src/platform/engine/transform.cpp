#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace sl {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
    // Applied to a point from right to left: scale, then rotation, then translation.
    Mat4 m = glm::translate(Mat4(1.f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Mat4 Transform::localToWorld() const {
    Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    Transform* p = parent();
    // Only the parent's matrix is used, because an object's own rotation and scale do not move its
    // origin.
    return p ? Vec3(p->localToWorld() * Vec4(localPosition, 1.f)) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = 2. The
    // inverse needs a parent chain without zero scale.
    localPosition = p ? Vec3(glm::inverse(p->localToWorld()) * Vec4(world, 1.f)) : world;
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

void Transform::setPositionAndRotation(Vec3 world, Quat worldRotation) {
    setPosition(world);
    setRotation(worldRotation);
}

Vec3 Transform::eulerAngles() const {
    return toEulerDegrees(rotation());
}
void Transform::setEulerAngles(Vec3 worldDegrees) {
    setRotation(eulerDegrees(worldDegrees));
}
Vec3 Transform::localEulerAngles() const {
    return toEulerDegrees(localRotation);
}
void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation = eulerDegrees(degrees);
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies component by component and ignores rotations, so it is only approximate when a
    // rotated child sits under an unevenly scaled parent.
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::Rotate(Vec3 degrees) {
    localRotation = glm::normalize(localRotation * eulerDegrees(degrees));
}

void Transform::RotateAround(Vec3 localAxis, float degrees) {
    localRotation =
        glm::normalize(localRotation * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis)));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.f));
}

}  // namespace sl
