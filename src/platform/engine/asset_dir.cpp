/*
 * Keeps one process-wide folder choice and falls back to the build's own folder, or "assets",
 * while that choice is empty.
 */
#include "platform/engine/asset_dir.h"

namespace sl {
namespace {

std::string& chosen() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string assetDir() {
    if (!chosen().empty()) return chosen();
#ifdef STUNTLINE_ASSET_DIR
    return STUNTLINE_ASSET_DIR;
#else
    return "assets";
#endif
}

void setAssetDir(const std::string& folder) {
    chosen() = folder;
}

}  // namespace sl
