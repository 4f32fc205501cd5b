#pragma once
// How a road looks, the same on every track and map road: the asphalt with its edge lines and
// dashed centre line painted on, the sides, and kerbs in blocks of their colour and white.
#include <vector>

#include "platform/render/render_components.h"

namespace sl {

struct RoadColours {
    Color asphalt, side, kerb;
};

// The materials of a road piece's mesh, one per submesh of roadMesh(): the surface in `asphalt`
// with its lines across the piece's `width`, the centre line's dashes carried on from `fromMetres`
// along the road (so they run on from the piece before), the sides, and the kerbs.
std::vector<Material> roadMaterials(const RoadColours& colours, float width, float fromMetres);

}  // namespace sl
