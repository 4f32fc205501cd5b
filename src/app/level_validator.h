#pragma once
#include <cstdio>
#include <string>

namespace sl {

// Drives every level file of both racing modes headless with the autopilot and writes one line per
// level to `out`: its finish time, or why it failed. Returns 0 when every level finished, else 1.
int validateLevels(std::FILE* out, const std::string& levelsDir);

}  // namespace sl
