#include "targets/target.h"

namespace sl {

void setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void fitDrawable(SDL_Window* window, int& width, int& height) {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

}  // namespace sl
