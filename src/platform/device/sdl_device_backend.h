#pragma once
// The desktop's answers to the game's device requests: web addresses open in the default browser.
#include "platform/engine/device_services.h"

namespace sl {

class SdlDeviceBackend : public DeviceBackend {
public:
    void openURL(const std::string& address) override;
};

}  // namespace sl
