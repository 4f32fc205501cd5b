#pragma once
// The game's icons, drawn at start from distance functions so no image files are needed.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

// "star", "lock", "coin", "trophy", "gear", "arrow_left", "arrow_right", "pause", "play", "nitro",
// "car", "check", "close", "home", "restart", "video", "cart", "steering", "tilt", "arrows",
// "brake", "stunt", "arrow_down", "arrow_up", "clock", and the cross-promotion pictures
// "promo_bike", "promo_truck", "promo_parking", "promo_mountain", "promo_plane", "promo_boat",
// "promo_helicopter", "promo_train", "promo_rocket", "promo_bus", "promo_flag".
const std::vector<std::string>& iconNames();
// Paints the coverage (0..255) of an icon into a size x size block; false for an unknown name.
bool paintIcon(const std::string& name, uint8_t* pixels, int size, int stride);

}  // namespace sl
