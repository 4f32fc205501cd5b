#pragma once
#include "platform/engine/math.h"

namespace sl {

class GameObject;

// Position, rotation and scale relative to the parent object (world values are derived on demand).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{0.f};
    Quat localRotation{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale{1.f};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    void setPositionAndRotation(Vec3 world, Quat worldRotation);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 worldDegrees);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 right() const { return rotation() * kRight; }

    // Turns about the object's own axes by the given Euler degrees.
    void Rotate(Vec3 degrees);
    // Turns by `degrees` about `axis` given in the object's own space.
    void RotateAround(Vec3 localAxis, float degrees);

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

private:
    GameObject* owner_;
};

}  // namespace sl
