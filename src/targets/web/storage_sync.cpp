#include <emscripten.h>

#include "targets/target.h"

namespace sl {

// The page copies the in-memory data folder to IndexedDB (web/page.js); it coalesces requests that
// come while a copy is under way.
void storageWritten() {
    EM_ASM({
        if (Module.storageWritten) Module.storageWritten();
    });
}

}  // namespace sl
