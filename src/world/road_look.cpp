#include "world/road_look.h"

#include "platform/render/procedural_textures.h"
#include "world/material_of.h"

namespace sl {
namespace {

constexpr float kDashPeriod = 12.f;  // metres from the start of one centre-line dash to the next

}  // namespace

std::vector<Material> roadMaterials(const RoadColours& colours, float width, float fromMetres) {
    Material surface;
    const Color& a = colours.asphalt;
    surface.color = {a.r / kRoadAsphalt, a.g / kRoadAsphalt, a.b / kRoadAsphalt, a.a};
    surface.texture = "road";
    surface.textureScale = {1.f / width, 1.f / kDashPeriod};
    surface.textureOffset = {0.f, fromMetres / kDashPeriod};
    return {surface, materialOf(colours.side), materialOf(colours.kerb), materialOf(Color::hex(0xF2F2F2))};
}

}  // namespace sl
