#pragma once
// A physics body on a scene object. Dynamic bodies are moved by the physics world; a kinematic body
// follows its transform (the game moves it) and pushes dynamic bodies without being pushed.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

enum class CollisionLayer : int { Default = 1, Track = 2, Car = 4, Trigger = 8, Prop = 16 };

class RigidBody : public Component {
public:
    float mass = 1200.f;
    CollisionLayer layer = CollisionLayer::Default;

    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    // Stops rotation by the simulation (the garage's turntable car).
    bool freezeRotation = false;

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Moves the body (and its object) at once, clearing its motion.
    void teleport(Vec3 position, Quat rotation);

    // The centre of mass in the object's own frame (cars sit it low so they stay upright).
    Vec3 centerOfMass{0.f};

    void OnEnable() override;
    void OnDisable() override;

    // The backend's handle; platform code only.
    void* backendBody = nullptr;
    // Motion kept while the body is outside a world (no world, or switched off).
    Vec3 storedVelocity{0.f}, storedAngularVelocity{0.f};

private:
    bool kinematic_ = false;
};

}  // namespace sl
