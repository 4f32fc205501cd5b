/*
 * Hands an address to SDL's URL opener; a failure is logged, not returned.
 */
#include "platform/device/sdl_device_backend.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace sl {

void SdlDeviceBackend::openURL(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) log::warn("cannot open ", address, ": ", SDL_GetError());
}

}  // namespace sl
