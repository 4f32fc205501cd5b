#pragma once
// Small files the packages keep in the data folder (the store's ledger, the game-services account).
#include <optional>
#include <string>

namespace sl {

// Writes `bytes` to a temp file beside `path` (every write checked, then fsync) and renames it over
// `path`; false when any step failed (the old file is then untouched).
bool writeFileDurably(const std::string& path, const std::string& bytes);
// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace sl
