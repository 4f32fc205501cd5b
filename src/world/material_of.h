#pragma once
// The one-line material the world's builders give their meshes.
#include <string>

#include "platform/render/render_components.h"

namespace sl {

// A material of colour `c`, with the generated `texture` (none by default) repeated at `scale`, and
// glowing by `emission`.
inline Material materialOf(Color c, const std::string& texture = "", float emission = 0.f,
                           Vec2 scale = Vec2(1.f)) {
    Material m;
    m.color = c;
    m.texture = texture;
    m.emission = emission;
    m.textureScale = scale;
    return m;
}

}  // namespace sl
