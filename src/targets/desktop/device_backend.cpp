#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "targets/target.h"

namespace sl {

void SdlDeviceBackend::openURL(const std::string& address) {
    if (!isWebAddress(address)) {
        log::warn("not a web address, not opened: ", address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) log::warn("cannot open ", address, ": ", SDL_GetError());
}

void SdlDeviceBackend::copyText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) log::warn("cannot copy to the clipboard: ", SDL_GetError());
}

std::string SdlDeviceBackend::pageAddress() const {
    return {};
}

void SdlDeviceBackend::quit(Engine& engine) {
    engine.RequestQuit();
}

}  // namespace sl
