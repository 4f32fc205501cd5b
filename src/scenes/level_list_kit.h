#pragma once
// The level list screen shared by both racing modes.
#include <string>

#include "platform/engine/engine.h"

namespace sl {

// Builds a level list: 20 level cards with their locks, stars and best times in a grid that fills
// the screen's width, the totals, the back button, the tutorial hint and the loading overlay.
void buildLevelList(Engine& e, const std::string& title, Color accent);

}  // namespace sl
