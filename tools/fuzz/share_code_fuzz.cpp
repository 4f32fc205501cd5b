// libFuzzer target for the share code reader and, through it, the level reader (scripts/fuzz.sh).
// An input whose first byte is 0 is the rest as a code's text; any other input is the bytes inside
// a code, sealed with the right checksum first, so the fuzzer spends its time past the checksum on
// the fields. Whatever it reads must be a track the level reader takes and the game can lay out.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/durable_file.h"
#include "world/share_code.h"
#include "world/track_builder.h"
#include "world/track_json.h"

namespace {

std::string sealed(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    uint32_t crc = sl::durable::crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string code;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        for (bits += 8; bits >= 6; bits -= 6) code.push_back(alphabet[(buffer >> (bits - 6)) & 63]);
    }
    if (bits > 0) code.push_back(alphabet[(buffer << (6 - bits)) & 63]);
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string code = data[0] == 0 ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                                          : sealed(data + 1, size - 1);
    sl::TrackSpec track;
    std::string error;
    if (!sl::readShareCode(code, track, error)) return 0;
    sl::TrackSpec again;
    if (!sl::parseTrack(sl::trackJson(track), "again", again, error)) std::abort();
    if (sl::layTrack(track).size() != track.pieces.size()) std::abort();
    return 0;
}
