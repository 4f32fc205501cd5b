#pragma once
// Indexed triangle meshes, split into submeshes that each take one material of their renderer.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/triangle_mesh.h"

namespace sl {

struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The positions and indices are the mesh's TriangleMesh part.
struct Mesh : TriangleMesh {
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Submesh> submeshes;  // empty: one submesh over all indices
    Vec3 boundsMin{0.f}, boundsMax{0.f};

    void computeBounds();
    size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace sl
