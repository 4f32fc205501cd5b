/*
 * Does the saturating arithmetic for the stored totals and reads price texts strictly.
 */
#include "core/totals.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace sl::totals {

int sum(int total, int amount) {
    // Added in 64 bits, because the int maximum plus 1 would overflow before the clamp could act.
    const int64_t wide = static_cast<int64_t>(total) + amount;
    return static_cast<int>(std::clamp<int64_t>(wide, 0, std::numeric_limits<int>::max()));
}

int add(PrefsStore& prefs, const std::string& key, int amount) {
    const int value = sum(prefs.GetInt(key), amount);
    prefs.SetInt(key, value);
    return value;
}

std::optional<int> parsePrice(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first non-digit, so "12a" parses as 12 and only the end test rejects
    // it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

}  // namespace sl::totals
