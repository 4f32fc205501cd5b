#pragma once
// The level list screen shared by both racing modes.
#include <string>

#include "platform/engine/engine.h"

namespace sl {

// Builds a level list: one card per level of the mode's track folder ("ground" or "sky") with its
// lock, stars and best time, in a grid that fills the screen's width, the totals, the back button,
// the tutorial hint and the loading overlay.
void buildLevelList(Engine& e, const std::string& title, const std::string& trackFolder, Color accent);

}  // namespace sl
