#include <emscripten.h>

#include <cstdlib>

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

// The clipboard API where the page may use it (a secure page, inside the tap), else the old way
// through a selected text area.
void SdlDeviceBackend::copyText(const std::string& text) {
    EM_ASM(
        {
            var text = UTF8ToString($0);
            function fallback() {
                var area = document.createElement('textarea');
                area.value = text;
                area.readOnly = true;
                area.style.position = 'fixed';
                area.style.opacity = '0';
                document.body.appendChild(area);
                area.select();
                try {
                    document.execCommand('copy');
                } catch (e) {
                }
                document.body.removeChild(area);
            }
            if (navigator.clipboard && window.isSecureContext)
                navigator.clipboard.writeText(text).catch(fallback);
            else
                fallback();
            Module.copiedText = text;
        },
        text.c_str());
}

std::string SdlDeviceBackend::pageAddress() const {
    // The page itself: neither its own options (a query) nor a track it was opened on (a fragment).
    // A wasm32 pointer comes back as an int.
    auto* address =
        reinterpret_cast<char*>(EM_ASM_INT({ return stringToNewUTF8(location.origin + location.pathname); }));
    std::string out = address ? address : "";
    std::free(address);
    return out;
}

// A page cannot close itself: the game saves and starts over at its start screen, as a freshly
// opened app would.
void SdlDeviceBackend::quit(Engine& engine) {
    engine.SavePrefsNow();
    engine.scenes().LoadScene(0);
}

}  // namespace sl
