#pragma once
// The player's three totals: coins ("earn"), "Score" and "TotalStars". Every addition saturates at
// the int maximum and no total goes below 0, so a big award on a big total never wraps round to a
// negative balance.
#include <optional>
#include <string>

#include "platform/engine/prefs_store.h"

namespace sl::totals {

// `total` + `amount`, kept within 0 .. the int maximum.
int sum(int total, int amount);
// Adds `amount` to the stored total `key` and returns the new value.
int add(PrefsStore& prefs, const std::string& key, int amount);
// A price text: a whole decimal number of at least 0. Anything else (empty, "12a", "-500") is no
// price, and nothing can be bought with it.
std::optional<int> parsePrice(const std::string& text);

}  // namespace sl::totals
