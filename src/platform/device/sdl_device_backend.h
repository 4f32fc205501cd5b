#pragma once
// The device's answers to the game's requests in a window. Each target has its own
// (targets/<target>/device_backend.cpp): on the desktop web addresses open in the default browser
// and quitting stops the app; in the browser (addresses open in a new tab; quitting returns to the start
// screen, since a page cannot close itself). Copied text goes to the system's clipboard; only the
// browser has a page address.
#include "platform/engine/device_services.h"

namespace sl {

class SdlDeviceBackend : public DeviceBackend {
public:
    void openURL(const std::string& address) override;
    void copyText(const std::string& text) override;
    std::string pageAddress() const override;
    void quit(Engine& engine) override;
};

// Only web addresses are handed on: a deployment value must never start a program or open a file.
bool isWebAddress(const std::string& address);

}  // namespace sl
