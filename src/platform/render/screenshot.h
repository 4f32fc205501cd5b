#pragma once
// PNG files of rendered frames.
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

// Writes RGBA rows given bottom row first (as GL reads them); false with a message on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUpRgba,
              std::string& error);
// Reads the current framebuffer's pixels, bottom row first.
std::vector<uint8_t> readFramebuffer(int width, int height);

}  // namespace sl
