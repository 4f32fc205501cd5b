#pragma once
// The level list screen shared by both racing modes.
#include <string>

#include "platform/engine/engine.h"

namespace sl {

// Builds a level list: one button per level of the mode's track folder ("ground" or "sky") in a
// horizontally scrolling strip with their locks, the totals, the back button, the tutorial hint and
// the loading overlay.
void buildLevelList(Engine& e, const std::string& title, const std::string& trackFolder, Color accent);

// Where level `index` sits in the strip, in reference pixels from the strip's left edge. The list
// positions the level screen stores bring the finished level and the next one into view.
float levelButtonX(int index);

}  // namespace sl
