/*
 * Caps the pixel ratio, then the area, and never returns a side below 1.
 */
#include "platform/device/drawable_size.h"

#include <algorithm>
#include <cmath>

namespace sl {

void cappedCanvasSize(double cssWidth, double cssHeight, double pixelRatio, int& width, int& height) {
    double ratio = std::clamp(pixelRatio, 0.5, kMaxPixelRatio);
    double w = std::max(1.0, cssWidth * ratio), h = std::max(1.0, cssHeight * ratio);
    if (w * h > kMaxPixels) {
        // A square root because both sides shrink: 2880x1620 scales by 2/3 to 1920x1080.
        double shrink = std::sqrt(kMaxPixels / (w * h));
        w *= shrink;
        h *= shrink;
    }
    width = std::max(1, static_cast<int>(std::lround(w)));
    height = std::max(1, static_cast<int>(std::lround(h)));
}

}  // namespace sl
