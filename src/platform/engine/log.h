#pragma once
// Developer log lines (stderr). Not part of the game's behaviour.
#include <sstream>
#include <string>

namespace sl::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, const std::string& line);
void setMinimumLevel(Level level);
// Lines at or above `level` written since the last call, for tests.
std::string takeCaptured();
void setCapture(bool on);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}
template <class... Args>
void debug(const Args&... args) {
    write(Level::Debug, concat(args...));
}
template <class... Args>
void info(const Args&... args) {
    write(Level::Info, concat(args...));
}
template <class... Args>
void warn(const Args&... args) {
    write(Level::Warn, concat(args...));
}
template <class... Args>
void error(const Args&... args) {
    write(Level::Error, concat(args...));
}

}  // namespace sl::log
