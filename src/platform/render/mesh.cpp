/*
 * Fits an axis-aligned box around the mesh's positions; a mesh without positions gets a zero-size
 * box at the origin.
 */
#include "platform/render/mesh.h"

namespace sl {

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0.f);
        return;
    }
    boundsMin = boundsMax = positions[0];
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

}  // namespace sl
