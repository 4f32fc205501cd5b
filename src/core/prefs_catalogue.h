#pragma once
// Every key the game stores (named in core/prefs_keys.h), with its one type. Tools (the developer
// overlay, tests) use it to check that a key is written with its catalogued type.
#include <optional>
#include <string_view>

#include "platform/engine/prefs_store.h"

namespace sl {

// The catalogued type of `key`, or nothing when the game has no such key.
std::optional<PrefsStore::Type> catalogueType(std::string_view key);

}  // namespace sl
