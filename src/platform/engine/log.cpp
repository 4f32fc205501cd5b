#include "platform/engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace sl::log {
namespace {
// The save writer's thread logs too.
std::mutex mutex;
std::atomic<Level> minimum{Level::Info};
bool capturing = false;
std::string captured;
const char* prefix(Level l) {
    switch (l) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "";
}
}  // namespace

void write(Level level, const std::string& line) {
    std::lock_guard lock(mutex);
    // Runs before the level check, so a capture also holds lines below the minimum.
    if (capturing) captured += std::string(prefix(level)) + ": " + line + "\n";
    if (level < minimum) return;
    std::fprintf(stderr, "%s: %s\n", prefix(level), line.c_str());
}

void setMinimumLevel(Level level) {
    minimum = level;
}
void setCapture(bool on) {
    std::lock_guard lock(mutex);
    capturing = on;
    captured.clear();
}
std::string takeCaptured() {
    std::lock_guard lock(mutex);
    std::string out;
    out.swap(captured);
    return out;
}

}  // namespace sl::log
