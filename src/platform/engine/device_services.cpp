#include "platform/engine/device_services.h"

#include <ctime>

#include "platform/engine/engine.h"

namespace sl {

DateTime DeviceBackend::localNow() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void DeviceBackend::quit(Engine& engine) {
    engine.RequestQuit();
}

DeviceServices::DeviceServices(Engine& engine)
    : engine_(engine), backend_(std::make_unique<DeviceBackend>()) {
    // The game-services app is present on a typical phone; tests and scripts can remove it.
    installedApps_.insert("com.google.android.play.games");
}

void DeviceServices::openURL(const std::string& address) {
    engine_.trace().record("OpenURL(" + address + ")");
    backend_->openURL(address);
}

void DeviceServices::copyText(const std::string& text) {
    engine_.trace().record("CopyText");
    copied_ = text;
    backend_->copyText(text);
}

void DeviceServices::quit() {
    engine_.trace().record("Quit");
    backend_->quit(engine_);
}

DateTime DeviceServices::localNow() const {
    if (!clockOverride_) return backend_->localNow();
    double elapsed = engine_.time().realtimeSinceStartup - clockSetAtRealtime_;
    // The small addition keeps rounding from losing a second: 2.9999999 elapsed counts as 3, not
    // 2.
    return clockOverride_->plusSeconds(static_cast<long long>(elapsed + 1e-6));
}

void DeviceServices::setLocalNow(const DateTime& now) {
    clockOverride_ = now;
    clockSetAtRealtime_ = engine_.time().realtimeSinceStartup;
}

bool DeviceServices::isAppInstalled(const std::string& bundleId) const {
    return installedApps_.count(bundleId) > 0;
}

void DeviceServices::setAppInstalled(const std::string& bundleId, bool installed) {
    if (installed)
        installedApps_.insert(bundleId);
    else
        installedApps_.erase(bundleId);
}

}  // namespace sl
