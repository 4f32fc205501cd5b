#pragma once
// The folder of the game's data (level tracks, cars, the free-roam map). By default the one the build
// names: the source tree's assets/ on a desktop build, so an edited file shows on the next start of
// its scene without a rebuild; the browser build bakes in its own. `--assets DIR` chooses another.
#include <string>

namespace sl {

std::string assetDir();
// Reads the data from `folder` from now on; empty goes back to the build's default.
void setAssetDir(const std::string& folder);

}  // namespace sl
