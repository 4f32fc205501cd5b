#include <emscripten/html5.h>

#include "targets/target.h"

namespace sl {
namespace {

// The canvas's size in CSS pixels. Each read is a layout query of the page (getBoundingClientRect),
// which a phone paid twice a frame; it is read again after the window's size changes, and every
// kRereadEvery reads in case the page changed it some other way.
struct CanvasCss {
    double width = 0.0, height = 0.0;
    int readsLeft = 0;
};
constexpr int kRereadEvery = 120;

CanvasCss& canvasCss() {
    static CanvasCss css;
    return css;
}

EM_BOOL onWindowResize(int, const EmscriptenUiEvent*, void*) {
    canvasCss().readsLeft = 0;
    return EM_FALSE;
}

const CanvasCss& canvasCssSize() {
    static const bool listening =
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onWindowResize) ==
        EMSCRIPTEN_RESULT_SUCCESS;
    CanvasCss& css = canvasCss();
    if (!listening || css.readsLeft <= 0) {
        emscripten_get_element_css_size("#canvas", &css.width, &css.height);
        css.readsLeft = kRereadEvery;
    }
    --css.readsLeft;
    return css;
}

}  // namespace

void setVsync(bool) {}

void fitDrawable(SDL_Window*, int& width, int& height) {
    const CanvasCss& css = canvasCssSize();
    cappedCanvasSize(css.width, css.height, emscripten_get_device_pixel_ratio(), width, height);
    int nowW = 0, nowH = 0;
    emscripten_get_canvas_element_size("#canvas", &nowW, &nowH);
    // SDL sets the canvas to its own size on every page resize; the capped size wins each frame.
    if (nowW != width || nowH != height) emscripten_set_canvas_element_size("#canvas", width, height);
}

float pixelsPerPoint(SDL_Window*, int drawableWidth) {
    const CanvasCss& css = canvasCssSize();
    return css.width > 0.0 && drawableWidth > 0 ? static_cast<float>(drawableWidth / css.width) : 1.f;
}

}  // namespace sl
