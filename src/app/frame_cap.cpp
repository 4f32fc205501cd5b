/*
 * Picks a frame rate from how long input has been quiet, then holds frames to it with a coarse
 * sleep followed by a short yielding wait.
 */
#include "app/frame_cap.h"

#include <SDL.h>

namespace sl {
namespace {

constexpr double kFrameCapHz = 60.0;
constexpr double kIdleFrameCapHz = 30.0;
constexpr double kIdleAfterSeconds = 2.0;

}  // namespace

double frameCapHz(double secondsSinceInput) {
    // At exactly 2.0 s the cap is still 60.
    return secondsSinceInput > kIdleAfterSeconds ? kIdleFrameCapHz : kFrameCapHz;
}

double nowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void sleepRestOfFrame(double frameStart, double hz) {
    double end = frameStart + 1.0 / hz;
    double left = end - nowSeconds();
    if (left > 0.0015) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    while (nowSeconds() < end) SDL_Delay(0);
}

}  // namespace sl
