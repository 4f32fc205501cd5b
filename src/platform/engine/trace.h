#pragma once
// The trace: every call the game makes on the shared services and the device (ad sequences,
// banners, achievements, scene loads, web addresses, quit), in order. Scripts and tests read it.
#include <string>
#include <string_view>
#include <vector>

namespace sl {

class Trace {
public:
    void record(std::string event);
    // Events since the last clear().
    const std::vector<std::string>& events() const { return events_; }
    int count(std::string_view event) const;
    bool contains(std::string_view event) const { return count(event) > 0; }
    void clear() { events_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }

private:
    std::vector<std::string> events_;
    bool echo_ = false;
};

}  // namespace sl
