#include "world/world_extent.h"

namespace sl {

bool WorldExtent::hasLeft(Vec3 p, float drop, float reach) const {
    if (p.y < lowestSurface - drop) return true;
    return p.x < boxMin.x - reach || p.x > boxMax.x + reach || p.z < boxMin.y - reach ||
           p.z > boxMax.y + reach;
}

}  // namespace sl
