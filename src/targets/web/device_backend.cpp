#include <emscripten.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "targets/target.h"

namespace sl {

void SdlDeviceBackend::openURL(const std::string& address) {
    if (!isWebAddress(address)) {
        log::warn("not a web address, not opened: ", address);
        return;
    }
    // A new tab without a way back into this page (noopener).
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
}

// A page cannot close itself: the game saves and starts over at its start screen, as a freshly
// opened app would.
void SdlDeviceBackend::quit(Engine& engine) {
    engine.SavePrefsNow();
    engine.scenes().LoadScene(0);
}

}  // namespace sl
