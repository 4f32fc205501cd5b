#pragma once
// Where the world a car can drive in ends: the lowest surface of a level or of the free-roam map
// (its ground, its lowest road, a pond's bed) and the box its ground covers. The track builder and
// the map builder put one on their root; a car far below it, or far outside the box, has left the
// world and will not come back by itself.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace sl {

class WorldExtent : public Component {
public:
    float lowestSurface = 0.f;
    Vec2 boxMin{0.f}, boxMax{0.f};  // x and z

    // Whether `p` lies more than `drop` below the lowest surface or more than `reach` outside the box.
    bool hasLeft(Vec3 p, float drop, float reach) const;
};

}  // namespace sl
