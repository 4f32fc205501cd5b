#include "platform/device/frame_clock.h"

#include <SDL.h>

namespace sl {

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
