#include "targets/target.h"

namespace sl {

void setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void fitDrawable(SDL_Window* window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

float pixelsPerPoint(SDL_Window* window, int drawableWidth) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return w > 0 && drawableWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(w) : 1.f;
}

}  // namespace sl
