#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace sl {

// "M : SS" for a time in seconds, rounded to whole seconds before it is split (59.6 s shows "1 : 00").
inline std::string minutesSecondsText(float seconds) {
    long total = std::lround(std::fmax(0.f, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld : %02ld", total / 60, total % 60);
    return buf;
}

}  // namespace sl
