/*
 * Converts colours between floats, bytes and hex text. The digit helpers do not check their input,
 * so parseColorHex tests the length and every character before it calls them.
 */
#include "platform/ui/color_hex.h"

#include <cmath>

namespace sl {
namespace {

// Clamps first, because casting a float outside the byte's range is undefined. 0.5 gives 127.5,
// which rounds to the even 128.
uint8_t channel(float v) {
    v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<uint8_t>(std::nearbyint(v * 255.f));  // default rounding: halves to even
}

int digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t pair(std::string_view s, size_t at) {
    return static_cast<uint8_t>(digit(s[at]) * 16 + digit(s[at + 1]));
}
// Times 17 repeats the digit: A is 10, and 170 is AA.
uint8_t doubled(std::string_view s, size_t at) {
    return static_cast<uint8_t>(digit(s[at]) * 17);
}

}  // namespace

Color32 toColor32(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color toColor(Color32 c) {
    return Color::rgb(c.r, c.g, c.b, c.a);
}

std::string formatColorHex(Color32 c, bool withAlpha) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string out = "#";
    auto put = [&](uint8_t v) {
        out += kDigits[v >> 4];
        out += kDigits[v & 15];
    };
    put(c.r);
    put(c.g);
    put(c.b);
    if (withAlpha) put(c.a);
    return out;
}

std::optional<Color32> parseColorHex(std::string_view text) {
    // The leading # is optional; alone, it leaves no digits and gives nullopt.
    size_t s = !text.empty() && text[0] == '#' ? 1 : 0;
    std::string_view digits = text.substr(s);
    size_t length = digits.size();
    if (length != 3 && length != 4 && length != 6 && length != 7 && length != 8) return std::nullopt;
    for (char c : digits)
        if (digit(c) < 0) return std::nullopt;
    Color32 out;
    if (length == 8) {
        out = {pair(digits, 0), pair(digits, 2), pair(digits, 4), pair(digits, 6)};
    } else if (length == 6) {
        out = {pair(digits, 0), pair(digits, 2), pair(digits, 4), 255};
    } else {
        // Short form: F80 becomes 255, 136, 0, opaque unless a fourth digit gives the alpha.
        out = {doubled(digits, 0), doubled(digits, 1), doubled(digits, 2), 255};
        if (length == 4) out.a = doubled(digits, 3);
    }
    return out;
}

}  // namespace sl
