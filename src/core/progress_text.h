#pragma once
#include <cmath>
#include <string>

namespace sl {

// "NN%" for a fill fraction: fill x 100 to the nearest integer, an exact half to the even neighbour.
inline std::string percentText(float fill) {
    return std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(fill) * 100.0))) + "%";
}

}  // namespace sl
