#pragma once
// A track as a share code: a short, URL-safe text (base64url without padding) of a compact binary
// form of the track with a CRC-32 at its end, so a link can carry it ("...#track=CODE").
//
// Reading a code never trusts it: its length is checked before anything else, every count and
// length inside it against what is left, the checksum before the content, and the track it holds
// then goes through the level file reader (parseTrack), so a shared track follows the same strict
// reading as a level file: an unknown piece or field, a number out of range, too many pieces are
// errors that name the field. A damaged, truncated, hostile or huge code is refused with a message
// that says so; it costs time and memory in proportion to at most kMaxShareCodeLength characters.
#include <string>
#include <string_view>

#include "world/track_file.h"

namespace sl {

inline constexpr size_t kMaxShareCodeLength = 8192;

// The code of `spec` (a track the level file reader accepts).
std::string shareCode(const TrackSpec& spec);
// The code of the binary form `bytes`: its checksum put after it, in the code's alphabet (the
// fuzzer and the tests make codes of bytes of their own with it).
std::string sealedShareCode(std::string bytes);
// The track of `code`; false with `error` saying why it is refused. Spaces and line breaks around
// the code are ignored.
bool readShareCode(std::string_view code, TrackSpec& out, std::string& error);

}  // namespace sl
