#pragma once
// Triangle geometry as both the renderer and physics see it: corner positions and an index list,
// three indices a triangle. A render mesh is one of these with its normals, texture coordinates and
// submeshes added, so a collider shares the very mesh its object is drawn with instead of a copy.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace sl {

struct TriangleMesh {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};

using TriangleMeshPtr = std::shared_ptr<const TriangleMesh>;

}  // namespace sl
