#pragma once
// Colliders and trigger zones. A static collider (no RigidBody on the object) is part of the track.
// A trigger zone reports the car entering and leaving it to the components of both objects
// (OnTriggerEnter/OnTriggerExit with the other object), in the physics step that detects it.
// A zone that is switched off or destroyed reports nothing more.
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/triangle_mesh.h"
#include "platform/physics/surface.h"

namespace sl {

// What trees, rocks, walls and barriers give back when the car hits them.
inline constexpr float kPropBounciness = 0.5f;

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 size, Vec3 center = Vec3(0.f), bool trigger = false)
        : size(size), center(center), isTrigger(trigger) {}
    Vec3 size{1.f};
    Vec3 center{0.f};
    bool isTrigger = false;
    float friction = 0.9f;
    float bounciness = 0.f;
    Surface surface = Surface::Road;
    void* backendShape = nullptr;
    void OnEnable() override;
    void OnDisable() override;
};

// A collider from a triangle mesh (static track pieces, mesh trigger zones), usually the render mesh
// the object is drawn with: a static one takes its triangles as they are, one on a moving body their
// convex hull.
class MeshCollider : public Component {
public:
    MeshCollider() = default;
    MeshCollider(TriangleMeshPtr mesh, bool trigger = false) : mesh(std::move(mesh)), isTrigger(trigger) {}
    TriangleMeshPtr mesh;
    bool isTrigger = false;
    float friction = 0.9f;
    float bounciness = 0.f;
    Surface surface = Surface::Road;
    void* backendShape = nullptr;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sl
