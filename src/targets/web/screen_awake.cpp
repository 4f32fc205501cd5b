#include <emscripten.h>

#include "targets/target.h"

namespace sl {

// The page holds a Screen Wake Lock while asked to, and takes it again whenever it is shown again
// (web/page.js: the browser lets the lock go while the page is hidden).
void keepScreenAwake(bool on) {
    EM_ASM(
        {
            if (Module.keepScreenAwake) Module.keepScreenAwake($0 != 0);
        },
        on ? 1 : 0);
}

}  // namespace sl
