// libFuzzer target for the share code reader and, through it, the level reader (scripts/fuzz.sh).
// An input whose first byte is 0 is the rest as a code's text; any other input is the bytes inside
// a code, sealed with the right checksum first, so the fuzzer spends its time past the checksum on
// the fields. Whatever it reads must be a track the level reader takes and the game can lay out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "world/share_code.h"
#include "world/track_builder.h"
#include "world/track_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string code =
        data[0] == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                     : sl::sealedShareCode(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    sl::TrackSpec track;
    std::string error;
    if (!sl::readShareCode(code, track, error)) return 0;
    sl::TrackSpec again;
    if (!sl::parseTrack(sl::trackJson(track), "again", again, error)) std::abort();
    if (sl::layTrack(track).size() != track.pieces.size()) std::abort();
    return 0;
}
