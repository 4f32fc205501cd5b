#pragma once
#include <cmath>
#include <cstdio>
#include <string>

namespace sl {

// A best time as the level cards and My tracks show it: "0:45.3"; a dash for a track never finished.
inline std::string bestTimeText(float seconds) {
    if (!(seconds > 0.f)) return "-";
    int tenths = static_cast<int>(std::lround(seconds * 10.f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

}  // namespace sl
