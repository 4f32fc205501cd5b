#include "platform/engine/prefs_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/engine/durable_file.h"
#include "platform/engine/log.h"

namespace sl {
namespace {

constexpr std::string_view kMagic = "STLPREFS";
constexpr uint32_t kLegacyVersion = 1;
constexpr uint32_t kVersion = 2;
constexpr size_t kLegacyHeaderSize = 8 + 4 * 4;  // magic, version, count, payload size, crc

void putU32(std::string& out, uint32_t v) {
    // The low byte goes first whatever the machine's own byte order: 0x01020304 is stored as 04 03
    // 02 01.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.append(b, 4);
}
void putU16(std::string& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.append(b, 2);
}

// A bounds-checked cursor over the bytes. A read that does not fit clears `ok`, returns zero or an
// empty string and leaves `pos` where it was. `ok` is not set again, so a caller can read several
// fields and check once afterwards.
struct Reader {
    std::string_view bytes;
    size_t pos = 0;
    bool ok = true;
    uint32_t u32() {
        if (pos + 4 > bytes.size()) return ok = false, 0;
        uint32_t v = 0;
        // Each byte goes through unsigned char first; a negative char would otherwise spread its
        // sign bit over the higher bytes.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return v;
    }
    uint16_t u16() {
        if (pos + 2 > bytes.size()) return ok = false, 0;
        uint16_t v = static_cast<uint16_t>(static_cast<unsigned char>(bytes[pos]) |
                                           static_cast<unsigned char>(bytes[pos + 1]) << 8);
        pos += 2;
        return v;
    }
    uint8_t u8() {
        if (pos + 1 > bytes.size()) return ok = false, 0;
        return static_cast<uint8_t>(bytes[pos++]);
    }
    std::string str(size_t n) {
        // Compares with the bytes that are left instead of adding to `pos`, so a huge length from
        // a damaged file cannot overflow the sum.
        if (n > bytes.size() - pos) return ok = false, std::string();
        std::string s(bytes.substr(pos, n));
        pos += n;
        return s;
    }
    bool atEnd() const { return ok && pos == bytes.size(); }
};

void encodeEntries(const PrefsStore& store, std::string& payload) {
    for (const auto& [key, value] : store.entries()) {
        // The variant's index is the type byte on disk, so reordering the alternatives of
        // PrefsStore::Value would change the file format.
        payload.push_back(static_cast<char>(value.index()));
        putU16(payload, static_cast<uint16_t>(key.size()));
        payload += key;
        if (auto* i = std::get_if<int32_t>(&value)) {
            putU32(payload, static_cast<uint32_t>(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            uint32_t bits;
            // Copies the float's bit pattern, so the value comes back exactly, with no rounding
            // through text.
            std::memcpy(&bits, f, 4);
            putU32(payload, bits);
        } else {
            const auto& s = std::get<std::string>(value);
            putU32(payload, static_cast<uint32_t>(s.size()));
            payload += s;
        }
    }
}

// Entries go into `out` as they are read, even the one whose read fails, so a caller must discard
// `out` when this returns false. If a key occurs twice, the later entry wins.
bool decodeEntries(Reader& r, uint32_t count, PrefsContent& out) {
    // Checking `ok` on each round ends the loop soon after the bytes run out, even when a damaged
    // count asks for billions of entries.
    for (uint32_t n = 0; n < count && r.ok; ++n) {
        uint8_t type = r.u8();
        std::string key = r.str(r.u16());
        if (type == 0) {
            out.values[key] = static_cast<int32_t>(r.u32());
        } else if (type == 1) {
            uint32_t bits = r.u32();
            float f;
            std::memcpy(&f, &bits, 4);
            out.values[key] = f;
        } else if (type == 2) {
            uint32_t len = r.u32();
            out.values[key] = r.str(len);
        } else {
            // The size of an unknown type's value is not known, so the entry cannot be skipped.
            return false;
        }
    }
    return r.ok;
}

std::optional<PrefsContent> decodeLegacy(std::string_view bytes, std::string* problem) {
    auto fail = [&](const char* why) -> std::optional<PrefsContent> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    // Starts after the magic; the four numbers read next bring the position to 24, the header
    // size, where the entries begin.
    Reader r{bytes, kMagic.size()};
    r.u32();  // the version
    uint32_t count = r.u32(), size = r.u32(), crc = r.u32();
    // `ok` is tested first because it proves the whole header is there; without it the subtraction
    // could wrap around.
    if (!r.ok || bytes.size() - kLegacyHeaderSize < size) return fail("is cut short");
    if (bytes.size() - kLegacyHeaderSize > size) return fail("has bytes after its end");
    if (durable::crc32(bytes.data() + kLegacyHeaderSize, size) != crc)
        return fail("is damaged (its checksum does not match)");
    PrefsContent content;
    // The entries must use up the payload exactly, so a count that is too small is refused as
    // well.
    if (!decodeEntries(r, count, content) || !r.atEnd()) return fail("holds a damaged entry");
    return content;
}

}  // namespace

namespace {

// The payload only: the main thread copies the store, the writer frames it (length, checksum).
std::string encodePayload(const PrefsStore& store) {
    std::string payload;
    // The 24 bytes per entry are only an estimate to save reallocations; longer content still fits
    // because the string grows.
    payload.reserve(store.entries().size() * 24 + 16);
    putU32(payload, static_cast<uint32_t>(store.entries().size()));
    encodeEntries(store, payload);
    putU32(payload, static_cast<uint32_t>(store.grants().size()));
    for (const auto& id : store.grants()) {
        putU16(payload, static_cast<uint16_t>(id.size()));
        payload += id;
    }
    return payload;
}

// Versions only grow, whichever thread looks.
void advanceTo(std::atomic<uint64_t>& value, uint64_t to) {
    uint64_t seen = value.load();
    while (seen < to && !value.compare_exchange_weak(seen, to)) {
    }
}

}  // namespace

std::string encodePrefs(const PrefsStore& store) {
    return durable::frame(kMagic, kVersion, encodePayload(store));
}

std::optional<PrefsContent> decodePrefs(std::string_view bytes, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<PrefsContent> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("is empty");
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("is not a save of this game");
    // Both formats keep the version right after the magic, so it can be read before a decoder is
    // chosen.
    Reader header{bytes, kMagic.size()};
    uint32_t version = header.u32();
    if (!header.ok) return fail("is cut short");
    if (version == kLegacyVersion) return decodeLegacy(bytes, problem);
    if (version != kVersion)
        return fail("was written in an unknown format (version " + std::to_string(version) + ")");
    auto framed = durable::unframe(bytes, kMagic, problem);
    if (!framed) return std::nullopt;
    Reader r{framed->payload};
    PrefsContent content;
    // The count is read before decodeEntries starts, which leaves the shared reader at the first
    // entry.
    if (!decodeEntries(r, r.u32(), content)) return fail("holds a damaged entry");
    uint32_t grants = r.u32();
    for (uint32_t n = 0; n < grants && r.ok; ++n) content.grants.insert(r.str(r.u16()));
    // Also catches a failed read of the grant count or of an id, since atEnd requires `ok`.
    if (!r.atEnd()) return fail("holds a damaged entry");
    return content;
}

// The paths are built from `dir_`, since the parameter has been moved from by then. This depends
// on `dir_` being declared before them in the class.
PrefsFile::PrefsFile(SaveWriter& writer, std::string directory)
    : writer_(writer),
      dir_(std::move(directory)),
      path_(dir_ + "/prefs.dat"),
      backupPath_(dir_ + "/prefs.dat.bak"),
      tempPath_(dir_ + "/prefs.dat.tmp"),
      status_(std::make_shared<Status>()) {}

void PrefsFile::setAside(const std::string& path, const std::string& what) {
    std::string error;
    // A failure here is only logged, and loading goes on either way.
    if (auto to = durable::setAside(path, &error))
        log::error("prefs: ", path, " ", what, "; kept as ", *to);
    else
        log::error("prefs: ", path, " ", what, " and could not be set aside (", error, ")");
}

// A backup that could not serve is set aside now, while the save is fine, rather than found out when
// it is needed (and a folder or FIFO in its place would stop it from being replaced).
void PrefsFile::checkBackup() {
    durable::ReadResult backup = durable::read(backupPath_, kMaxBytes);
    // Starts as the read's own problem; decodePrefs replaces it when the bytes could be read but
    // not decoded.
    std::string problem = backup.problem;
    if (backup.status == durable::ReadStatus::Missing) return;
    if (backup.status == durable::ReadStatus::Ok && decodePrefs(backup.bytes, &problem)) return;
    setAside(backupPath_, problem);
}

PrefsLoadOutcome PrefsFile::load(PrefsStore& store) {
    loadOutcome_ = find(store);
    return loadOutcome_;
}

PrefsLoadOutcome PrefsFile::find(PrefsStore& store) {
    status_->durableVersion = store.version();
    status_->mainTrusted = false;
    std::string mainProblem;
    durable::ReadResult main = durable::read(path_, kMaxBytes);
    if (main.status == durable::ReadStatus::Ok) {
        if (auto content = decodePrefs(main.bytes, &mainProblem)) {
            store.replaceAll(std::move(content->values), std::move(content->grants));
            status_->mainTrusted = true;
            checkBackup();
            return PrefsLoadOutcome::Loaded;
        }
    } else {
        mainProblem = main.problem;
    }
    if (main.status != durable::ReadStatus::Missing) setAside(path_, mainProblem);

    // A save stopped between its flushed temp file and the rename: the temp file is that save.
    durable::ReadResult temp = durable::read(tempPath_, kMaxBytes);
    if (temp.status == durable::ReadStatus::Ok)
        if (auto content = decodePrefs(temp.bytes);
            content && !durable::exists(path_) && ::rename(tempPath_.c_str(), path_.c_str()) == 0) {
            log::warn("prefs: finished the save that was under way when the game stopped (", tempPath_, ")");
            store.replaceAll(std::move(content->values), std::move(content->grants));
            status_->mainTrusted = true;
            return PrefsLoadOutcome::Finished;
        }

    std::string backupProblem;
    durable::ReadResult backup = durable::read(backupPath_, kMaxBytes);
    if (backup.status == durable::ReadStatus::Ok) {
        if (auto content = decodePrefs(backup.bytes, &backupProblem)) {
            log::warn("prefs: ", path_,
                      main.status == durable::ReadStatus::Missing ? " is missing" : " could not be used",
                      "; restored the backup ", backupPath_);
            store.replaceAll(std::move(content->values), std::move(content->grants));
            return PrefsLoadOutcome::LoadedBackup;
        }
    } else {
        backupProblem = backup.problem;
    }
    if (backup.status != durable::ReadStatus::Missing) setAside(backupPath_, backupProblem);
    if (main.status == durable::ReadStatus::Missing && backup.status == durable::ReadStatus::Missing)
        return PrefsLoadOutcome::Fresh;
    log::error("prefs: no intact save in ", dir_, "; starting with fresh progress");
    return PrefsLoadOutcome::DamagedStartedFresh;
}

void PrefsFile::saveAsync(const PrefsStore& store) {
    uint64_t version = store.version();
    writer_.submit(path_, [status = status_, dir = dir_, path = path_, backup = backupPath_,
                           payload = encodePayload(store), version] {
        ::mkdir(dir.c_str(), 0755);
        std::string bytes = durable::frame(kMagic, kVersion, payload);
        durable::WriteResult r = durable::write(path, bytes, status->mainTrusted ? backup : std::string());
        status->lastFailed = !r.ok;
        if (!r.warning.empty()) log::warn("prefs: ", r.warning);
        if (!r.ok) {
            advanceTo(status->failedVersion, version);
            log::error("prefs: ", r.error, "; the progress since the last save is kept in memory");
            return false;
        }
        status->mainTrusted = true;
        // The file replaced held the newest snapshot on disk until now; it is the backup from here on.
        if (r.backedUp) advanceTo(status->backupReach, status->durableVersion.load() + 1);
        advanceTo(status->durableVersion, version);
        ++status->saves;
        return true;
    });
}

bool PrefsFile::saveNow(const PrefsStore& store) {
    saveAsync(store);
    // The result must be read after the wait; before it, `lastFailed` could still belong to an
    // earlier save.
    writer_.waitIdle();
    return !status_->lastFailed;
}

}  // namespace sl
