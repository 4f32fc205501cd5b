#pragma once
// The edges of the screen the game's controls keep clear of: a notch or a camera hole, rounded
// corners, a home indicator. Each target has its own (targets/<target>/safe_area.cpp): a desktop
// window has none; in the browser they are what the page reads from CSS env(safe-area-inset-*)
// (web/page.js), which follows the phone's rotation.
#include <SDL.h>

#include "platform/ui/ui_layout.h"

namespace sl {

// In drawn pixels, for a window drawn at `pixelsPerPoint`.
EdgeInsets safeAreaInsets(SDL_Window* window, float pixelsPerPoint);

}  // namespace sl
