#pragma once
#include <string>

#include "platform/engine/math.h"

namespace sl {

// The look of the open scene: its sky, ambient light and fog, and the graphics quality level.
struct RenderSettings {
    std::string skybox = "day";  // a sky material name ("day", "sunset", "dusk", "night", ...)
    Color ambient{0.45f, 0.5f, 0.6f, 1.f};
    Color fogColor{0.75f, 0.85f, 1.f, 1.f};
    float fogStart = 150.f, fogEnd = 700.f;
    int qualityLevel = 3;  // 1 low, 3 medium, 5 high
};

}  // namespace sl
