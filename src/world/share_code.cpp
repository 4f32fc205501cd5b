#include "world/share_code.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/engine/durable_file.h"

namespace sl {
namespace {

// The binary form, version 1. Whole numbers are LEB128 varints. A number is a varint whose lowest
// bit says how it goes on: 0, the rest is the value in hundredths (zigzag: small negative numbers
// stay short); 1, the float's four bytes follow. Each record starts with a varint of its kind in
// the low bits and, above them, a bit for each optional field present:
//
//   format (1 byte) | track fields, then name (length, bytes), theme (index), width, startHeight,
//   par (two numbers) as present | piece count | pieces: type | fields << 4, length, turn, rise,
//   bank, width, speed | item count | items: kind | fields << 5, piece, offset, side, size (three),
//   speed | CRC-32 of everything before it (4 bytes, little-endian)
constexpr uint8_t kFormat = 1;
constexpr const char* kTrackFields[] = {"name", "environment", "theme", "width", "startHeight", "par"};
constexpr const char* kPieceFields[] = {"turn", "rise", "bank", "width", "speed"};
constexpr const char* kItemFields[] = {"offset", "side", "size", "speed"};
constexpr int kPieceTypeBits = 4, kItemKindBits = 5;
constexpr size_t kChecksumBytes = 4;

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

template <size_t N>
constexpr uint64_t bit(const char* const (&names)[N], const char* name) {
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], name) == 0) return uint64_t{1} << i;
    return 0;
}

// --- writing ---

class Writer {
public:
    std::string bytes;
    void varint(uint64_t v) {
        do {
            uint8_t b = v & 0x7f;
            v >>= 7;
            bytes.push_back(static_cast<char>(v ? b | 0x80 : b));
        } while (v);
    }
    void number(float value) {
        double hundredths = std::round(static_cast<double>(value) * 100.0);
        if (std::abs(hundredths) < 1e12 && static_cast<float>(hundredths / 100.0) == value) {
            auto q = static_cast<int64_t>(hundredths);
            uint64_t zigzag = (static_cast<uint64_t>(q) << 1) ^ static_cast<uint64_t>(q >> 63);
            varint(zigzag << 1);
            return;
        }
        varint(1);
        uint32_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((raw >> (8 * i)) & 0xff));
    }
    void text(const std::string& s) {
        varint(s.size());
        bytes += s;
    }
};

template <class T>
uint64_t indexOf(const std::vector<T>& list, const T& value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return i;
    return 0;
}

void writeTrack(Writer& w, const TrackSpec& spec) {
    const bool sky = spec.environment == TrackEnvironment::Sky;
    uint64_t fields = bit(kTrackFields, "theme") | bit(kTrackFields, "width");
    if (!spec.name.empty()) fields |= bit(kTrackFields, "name");
    if (sky) fields |= bit(kTrackFields, "environment");
    if (spec.startHeight != (sky ? 80.f : 0.f)) fields |= bit(kTrackFields, "startHeight");
    if (spec.par.known()) fields |= bit(kTrackFields, "par");
    w.varint(fields);
    if (!spec.name.empty()) w.text(spec.name);
    w.varint(indexOf(trackThemes(), spec.theme));
    w.number(spec.width);
    if (fields & bit(kTrackFields, "startHeight")) w.number(spec.startHeight);
    if (spec.par.known()) {
        w.number(spec.par.threeStars);
        w.number(spec.par.twoStars);
    }
    w.varint(spec.pieces.size());
    for (const TrackPiece& p : spec.pieces) {
        const float values[] = {p.turn, p.rise, p.bank, p.width, p.speed};
        uint64_t present = 0;
        for (size_t i = 0; i < std::size(values); ++i)
            if (values[i] != 0.f) present |= uint64_t{1} << i;
        w.varint(indexOf(allPieceTypes(), p.type) | present << kPieceTypeBits);
        w.number(p.length);
        for (float v : values)
            if (v != 0.f) w.number(v);
    }
    w.varint(spec.items.size());
    for (const TrackItem& item : spec.items) {
        uint64_t present = 0;
        if (item.offset != 0.f) present |= bit(kItemFields, "offset");
        if (item.side != 0.f) present |= bit(kItemFields, "side");
        if (item.size != Vec3(0.f)) present |= bit(kItemFields, "size");
        if (item.speed != 0.f) present |= bit(kItemFields, "speed");
        w.varint(indexOf(allItemKinds(), item.kind) | present << kItemKindBits);
        w.varint(static_cast<uint64_t>(item.piece));
        if (item.offset != 0.f) w.number(item.offset);
        if (item.side != 0.f) w.number(item.side);
        if (item.size != Vec3(0.f))
            for (int i = 0; i < 3; ++i) w.number(item.size[i]);
        if (item.speed != 0.f) w.number(item.speed);
    }
}

std::string base64url(const std::string& bytes) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(buffer >> bits) & 63]);
        }
    }
    if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 63]);
    return out;
}

// --- reading ---

int alphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool unbase64url(std::string_view code, std::string& bytes, std::string& error) {
    if (code.size() % 4 == 1) {
        error = "the track code is cut short (" + std::to_string(code.size()) + " characters)";
        return false;
    }
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        int v = alphabetIndex(code[i]);
        if (v < 0) {
            unsigned char c = static_cast<unsigned char>(code[i]);
            std::string shown =
                c >= 0x20 && c < 0x7f ? std::string("'") + code[i] + "'" : "a control or non-ASCII byte";
            error = "the track code has a character no code has (" + shown + " at position " +
                    std::to_string(i + 1) + ")";
            return false;
        }
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

// Well-formed UTF-8 without control characters: a name the game can show. Overlong forms,
// surrogates and code points past U+10FFFF are no text either (the level reader refuses them).
bool validUtf8(const std::string& s) {
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        uint32_t point = length == 1 ? c : c & (0x7fu >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next >> 6) != 2) return false;
            point = point << 6 | (next & 0x3fu);
        }
        if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return false;
        if (point < 0x20 || (point >= 0x7f && point < 0xa0)) return false;
        i += length;
    }
    return true;
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    bool fail(const std::string& at, const std::string& what) {
        if (error_.empty()) error_ = at + ": " + what;
        return false;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

    bool varint(uint64_t& v, const std::string& at) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size()) return fail(at, "the code ends inside it");
            auto b = static_cast<uint8_t>(bytes_[at_++]);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return true;
        }
        return fail(at, "a number longer than any track has");
    }
    // A count of records of at least `minBytes` each, which must fit what is left and `limit`.
    bool count(uint64_t& n, const std::string& at, uint64_t limit, size_t minBytes) {
        if (!varint(n, at)) return false;
        if (n > limit)
            return fail(at,
                        "expected at most " + std::to_string(limit) + ", the code says " + std::to_string(n));
        if (n * minBytes > bytes_.size() - at_)
            return fail(at, "the code ends before its " + std::to_string(n) + " entries");
        return true;
    }
    bool number(float& value, const std::string& at) {
        uint64_t v = 0;
        if (!varint(v, at)) return false;
        if (!(v & 1)) {
            uint64_t zigzag = v >> 1;
            auto q = static_cast<int64_t>((zigzag >> 1) ^ (~(zigzag & 1) + 1));
            value = static_cast<float>(static_cast<double>(q) / 100.0);
            return true;
        }
        if (v != 1) return fail(at, "not a number");
        if (bytes_.size() - at_ < 4) return fail(at, "the code ends inside it");
        uint32_t raw = 0;
        for (int i = 0; i < 4; ++i)
            raw |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
        std::memcpy(&value, &raw, sizeof value);
        return std::isfinite(value) || fail(at, "not a number");
    }
    bool text(std::string& s, const std::string& at, size_t limit) {
        uint64_t n = 0;
        if (!varint(n, at)) return false;
        if (n > limit) return fail(at, "expected at most " + std::to_string(limit) + " bytes");
        if (n > bytes_.size() - at_) return fail(at, "the code ends inside it");
        s.assign(bytes_.substr(at_, n));
        at_ += n;
        return validUtf8(s) || fail(at, "not a text");
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    std::string error_;
};

template <size_t N>
bool onlyKnownFields(Reader& r, uint64_t fields, const char* const (&names)[N], const std::string& at) {
    if (fields >> N == 0) return true;
    int first = N;
    while (!((fields >> first) & 1)) ++first;
    return r.fail(at, "unknown field #" + std::to_string(first) + " (a newer game's, or a damaged code)");
}

std::string join(const std::string& at, const char* key) {
    return at.empty() ? key : at + "." + key;
}

void readTrackFields(Reader& r, nlohmann::json& root) {
    uint64_t fields = 0;
    if (!r.varint(fields, "track") || !onlyKnownFields(r, fields, kTrackFields, "track")) return;
    std::string name;
    if ((fields & bit(kTrackFields, "name")) && r.text(name, "name", TrackLimits::kNameBytes))
        root["name"] = name;
    if (fields & bit(kTrackFields, "environment")) root["environment"] = "sky";
    uint64_t theme = 0;
    if ((fields & bit(kTrackFields, "theme")) && r.varint(theme, "theme")) {
        if (theme >= trackThemes().size())
            r.fail("theme", "unknown theme #" + std::to_string(theme));
        else
            root["theme"] = trackThemes()[theme];
    }
    float v = 0.f, v2 = 0.f;
    if ((fields & bit(kTrackFields, "width")) && r.number(v, "width")) root["width"] = v;
    if ((fields & bit(kTrackFields, "startHeight")) && r.number(v, "startHeight")) root["startHeight"] = v;
    if ((fields & bit(kTrackFields, "par")) && r.number(v, "par") && r.number(v2, "par"))
        root["par"] = nlohmann::json::array({v, v2});
}

void readPieces(Reader& r, nlohmann::json& root) {
    uint64_t n = 0;
    if (!r.ok() || !r.count(n, "pieces", TrackLimits::kPieces, 2)) return;
    nlohmann::json pieces = nlohmann::json::array();
    for (uint64_t i = 0; i < n && r.ok(); ++i) {
        std::string at = "pieces[" + std::to_string(i) + "]";
        uint64_t head = 0;
        if (!r.varint(head, at)) return;
        uint64_t type = head & ((1u << kPieceTypeBits) - 1), fields = head >> kPieceTypeBits;
        if (type >= allPieceTypes().size()) {
            r.fail(join(at, "type"), "unknown piece #" + std::to_string(type));
            return;
        }
        if (!onlyKnownFields(r, fields, kPieceFields, at)) return;
        nlohmann::json p = {{"type", pieceTypeName(allPieceTypes()[type])}};
        float v = 0.f;
        if (r.number(v, join(at, "length"))) p["length"] = v;
        for (size_t f = 0; f < std::size(kPieceFields) && r.ok(); ++f)
            if ((fields >> f) & 1 && r.number(v, join(at, kPieceFields[f]))) p[kPieceFields[f]] = v;
        pieces.push_back(std::move(p));
    }
    root["pieces"] = std::move(pieces);
}

void readItems(Reader& r, nlohmann::json& root) {
    uint64_t n = 0;
    if (!r.ok() || !r.count(n, "items", TrackLimits::kItems, 2)) return;
    nlohmann::json items = nlohmann::json::array();
    for (uint64_t i = 0; i < n && r.ok(); ++i) {
        std::string at = "items[" + std::to_string(i) + "]";
        uint64_t head = 0, piece = 0;
        if (!r.varint(head, at)) return;
        uint64_t kind = head & ((1u << kItemKindBits) - 1), fields = head >> kItemKindBits;
        if (kind >= allItemKinds().size()) {
            r.fail(join(at, "kind"), "unknown item #" + std::to_string(kind));
            return;
        }
        if (!onlyKnownFields(r, fields, kItemFields, at) || !r.varint(piece, join(at, "piece"))) return;
        if (piece > static_cast<uint64_t>(TrackLimits::kPieces)) {
            r.fail(join(at, "piece"), "there is no piece " + std::to_string(piece));
            return;
        }
        nlohmann::json item = {{"kind", itemKindName(allItemKinds()[kind])}, {"piece", piece}};
        float v = 0.f;
        for (size_t f = 0; f < std::size(kItemFields) && r.ok(); ++f) {
            if (!((fields >> f) & 1)) continue;
            std::string where = join(at, kItemFields[f]);
            if (std::strcmp(kItemFields[f], "size") == 0) {
                float x = 0.f, y = 0.f, z = 0.f;
                if (r.number(x, where) && r.number(y, where) && r.number(z, where))
                    item["size"] = nlohmann::json::array({x, y, z});
            } else if (r.number(v, where)) {
                item[kItemFields[f]] = v;
            }
        }
        items.push_back(std::move(item));
    }
    root["items"] = std::move(items);
}

std::string_view trimmed(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool checksumHolds(const std::string& bytes) {
    size_t body = bytes.size() - kChecksumBytes;
    uint32_t stored = 0;
    for (size_t i = 0; i < kChecksumBytes; ++i)
        stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body + i])) << (8 * i);
    return durable::crc32(bytes.data(), body) == stored;
}

}  // namespace

std::string shareCode(const TrackSpec& spec) {
    Writer w;
    w.bytes.push_back(static_cast<char>(kFormat));
    writeTrack(w, spec);
    return sealedShareCode(std::move(w.bytes));
}

std::string sealedShareCode(std::string bytes) {
    uint32_t crc = durable::crc32(bytes.data(), bytes.size());
    for (size_t i = 0; i < kChecksumBytes; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    return base64url(bytes);
}

bool readShareCode(std::string_view code, TrackSpec& out, std::string& error) {
    code = trimmed(code);
    if (code.empty()) {
        error = "the track code is empty";
        return false;
    }
    if (code.size() > kMaxShareCodeLength) {
        error = "the track code is too long to be one (" + std::to_string(code.size()) +
                " characters; at most " + std::to_string(kMaxShareCodeLength) + ")";
        return false;
    }
    std::string bytes;
    if (!unbase64url(code, bytes, error)) return false;
    if (bytes.size() < 1 + kChecksumBytes) {
        error = "the track code is cut short (" + std::to_string(code.size()) + " characters)";
        return false;
    }
    if (!checksumHolds(bytes)) {
        error = "the track code is damaged: its checksum does not match (cut short or mistyped?)";
        return false;
    }
    if (static_cast<uint8_t>(bytes[0]) != kFormat) {
        error = "the track code is of a format this game does not know (" +
                std::to_string(static_cast<uint8_t>(bytes[0])) + "): it may come from a newer version";
        return false;
    }
    Reader r(std::string_view(bytes).substr(1, bytes.size() - 1 - kChecksumBytes));
    nlohmann::json root = nlohmann::json::object();
    readTrackFields(r, root);
    readPieces(r, root);
    readItems(r, root);
    if (r.ok() && !r.atEnd()) r.fail("track", "bytes after its last item");
    if (!r.ok()) {
        error = "the track code is damaged: " + r.error();
        return false;
    }
    TrackSpec spec;
    if (!parseTrack(root.dump(), "shared track", spec, error)) return false;
    out = std::move(spec);
    return true;
}

}  // namespace sl
