#include <emscripten.h>

#include "targets/target.h"

namespace sl {
namespace {

// What the page last handed over, in CSS pixels.
EdgeInsets gInsets;

}  // namespace

EdgeInsets safeAreaInsets(SDL_Window*, float pixelsPerPoint) {
    return {gInsets.left * pixelsPerPoint, gInsets.right * pixelsPerPoint, gInsets.top * pixelsPerPoint,
            gInsets.bottom * pixelsPerPoint};
}

}  // namespace sl

extern "C" {

// The page's safe-area insets in CSS pixels (web/page.js reads them whenever they change: a rotation
// moves the notch from one side to the other).
EMSCRIPTEN_KEEPALIVE void web_set_safe_area(float left, float top, float right, float bottom) {
    auto clean = [](float v) { return v > 0.f && v < 10000.f ? v : 0.f; };
    sl::gInsets = {clean(left), clean(right), clean(top), clean(bottom)};
}

}  // extern "C"
