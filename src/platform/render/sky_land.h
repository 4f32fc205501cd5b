#pragma once
// The land on a sky's horizon (SkyLook::skyline): a ring of ridges (or towers) round the camera, far
// beyond the scene, drawn just before the sky with one flat colour per vertex. Its pixels cost next
// to nothing and the sky's shader skips them, so the land is cheaper than the sky it covers. It
// reaches a little under the horizon and fades there into the sky's depth below (the void under a
// road in the sky).
#include <cstdint>
#include <vector>

#include "platform/render/sky_looks.h"

namespace sl {

struct LandVertex {
    // A direction from the camera times a share of the ring's radius (the near ridge stands a
    // little in front of the far one).
    Vec3 position{0.f};
    uint8_t color[4] = {0, 0, 0, 255};
};

// The ring in sectors round the horizon, so that a camera draws only the ones it sees.
struct LandSector {
    uint32_t firstIndex = 0, indexCount = 0;
    Vec3 lo{0.f}, hi{0.f};  // its bounds, in the ring's own units (a radius of 1 round the camera)
};

struct LandMesh {
    std::vector<LandVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, sector by sector
    std::vector<LandSector> sectors;
};

// Builds `look`'s land ring; false (and `out` left empty) when the look has none.
bool buildLandMesh(const SkyLook& look, LandMesh& out);

// The height of `look`'s far and near ridges (or towers) at azimuth `radians` (atan2(z, x) of the
// direction), as the sine of the angle above the horizon.
float farRidge(const SkyLook& look, float radians);
float nearRidge(const SkyLook& look, float radians);

}  // namespace sl
