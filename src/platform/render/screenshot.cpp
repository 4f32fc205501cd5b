#include "platform/render/screenshot.h"

#include <GLES3/gl3.h>

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace sl {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no frame to write to " + path;
        return false;
    }
    const int stride = width * 4;
    // The last row in memory is the top of the picture.
    const uint8_t* top = rgba.data() + static_cast<size_t>(height - 1) * stride;
    if (!stbi_write_png(path.c_str(), width, height, 4, top, -stride)) {
        error = "cannot write the screenshot " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::vector<uint8_t> readFramebuffer(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The window's alpha is meaningless once shown; keep the picture opaque.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

}  // namespace sl
