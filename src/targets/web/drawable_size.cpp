#include <emscripten/html5.h>

#include "targets/target.h"

namespace sl {

void setVsync(bool) {}

void fitDrawable(SDL_Window*, int& width, int& height) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    cappedCanvasSize(cssW, cssH, emscripten_get_device_pixel_ratio(), width, height);
    int nowW = 0, nowH = 0;
    emscripten_get_canvas_element_size("#canvas", &nowW, &nowH);
    // SDL sets the canvas to its own size on every page resize; the capped size wins each frame.
    if (nowW != width || nowH != height) emscripten_set_canvas_element_size("#canvas", width, height);
}

float pixelsPerPoint(SDL_Window*, int drawableWidth) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    return cssW > 0.0 && drawableWidth > 0 ? static_cast<float>(drawableWidth / cssW) : 1.f;
}

}  // namespace sl
