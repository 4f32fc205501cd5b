#pragma once
// What the game asks of the device: screen sleep, web addresses, quitting, the local date-time and
// which apps are installed. A backend (desktop, phone) carries the calls out; headless runs keep
// them as state that tests read and scripts set.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/date_time.h"

namespace sl {

class Engine;

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void openURL(const std::string& address) {}
    // Puts `text` on the system clipboard.
    virtual void copyText(const std::string& text) {}
    // The address of the page the game runs in (a browser), without its query and fragment; empty
    // elsewhere.
    virtual std::string pageAddress() const { return {}; }
    // The player asked to leave the game. An app stops; a page in a browser cannot close itself.
    virtual void quit(Engine& engine);
    virtual DateTime localNow() const;  // the machine's local clock
};

class DeviceServices {
public:
    explicit DeviceServices(Engine& engine);

    void setScreenSleep(bool allowed) { screenSleepAllowed_ = allowed; }
    bool screenSleepAllowed() const { return screenSleepAllowed_; }
    void openURL(const std::string& address);
    // Copies `text` to the clipboard; the last text copied stays readable (tests and scripts).
    void copyText(const std::string& text);
    const std::string& copiedText() const { return copied_; }
    std::string pageAddress() const { return backend_->pageAddress(); }
    void quit();
    // The local date-time the game sees: the machine's clock, or the one set by `setLocalNow`, which
    // then runs on with the engine's real time.
    DateTime localNow() const;
    void setLocalNow(const DateTime& now);
    bool isAppInstalled(const std::string& bundleId) const;
    void setAppInstalled(const std::string& bundleId, bool installed);

    void setBackend(std::unique_ptr<DeviceBackend> backend) { backend_ = std::move(backend); }

private:
    Engine& engine_;
    std::unique_ptr<DeviceBackend> backend_;
    bool screenSleepAllowed_ = true;
    std::optional<DateTime> clockOverride_;
    double clockSetAtRealtime_ = 0;
    std::set<std::string> installedApps_;
    std::string copied_;
};

}  // namespace sl
