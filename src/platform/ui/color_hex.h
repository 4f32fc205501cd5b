#pragma once
// Colour hex texts: "#RRGGBB" or "#RRGGBBAA", upper-case, 8-bit channels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace sl {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

// Each channel clamped to 0..1, times 255, rounded to nearest with halves to the even neighbour.
Color32 toColor32(Color c);
Color toColor(Color32 c);
// "#RRGGBB", or "#RRGGBBAA" with `withAlpha`.
std::string formatColorHex(Color32 c, bool withAlpha);
// Accepts an optional "#" and 3, 4, 6, 7 or 8 hex digits of either case. With 6 or 8 digits the
// channels are digit pairs; with 3, 4 or 7 each channel is one digit written twice, taken from the
// first three (four with 4 digits). A missing alpha is 255.
std::optional<Color32> parseColorHex(std::string_view text);

}  // namespace sl
