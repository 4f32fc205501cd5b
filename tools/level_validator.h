#pragma once
#include <cstdio>
#include <string>

namespace sl {

// Drives every level file of both racing modes headless with the autopilot and writes one line per
// level to `out`, in level order: its finish time, or why it failed. Returns 0 when every level
// finished, else 1. `jobs` levels are driven at once (0: one per core); the report is the same.
int validateLevels(std::FILE* out, const std::string& levelsDir, int jobs = 0);

}  // namespace sl
