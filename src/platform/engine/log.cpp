#include "platform/engine/log.h"

#include <cstdio>

namespace sl::log {
namespace {
Level minimum = Level::Info;
bool capturing = false;
std::string captured;
const char* prefix(Level l) {
    switch (l) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warn: return "warning";
        case Level::Error: return "error";
    }
    return "";
}
}  // namespace

void write(Level level, const std::string& line) {
    if (capturing) captured += std::string(prefix(level)) + ": " + line + "\n";
    if (level < minimum) return;
    std::fprintf(stderr, "%s: %s\n", prefix(level), line.c_str());
}

void setMinimumLevel(Level level) { minimum = level; }
void setCapture(bool on) {
    capturing = on;
    captured.clear();
}
std::string takeCaptured() {
    std::string out;
    out.swap(captured);
    return out;
}

}  // namespace sl::log
