#include "platform/engine/prefs_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/storage_sync.h"

namespace sl {
namespace {

constexpr char kMagic[8] = {'S', 'T', 'L', 'P', 'R', 'E', 'F', 'S'};
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 8 + 4 * 4;  // magic, version, count, payload size, crc

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

struct Reader {
    const std::string& bytes;
    size_t pos;
    bool ok = true;
    uint32_t u32() {
        if (pos + 4 > bytes.size()) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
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
        if (pos + n > bytes.size()) return ok = false, std::string();
        std::string s = bytes.substr(pos, n);
        pos += n;
        return s;
    }
};

std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool fileExists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

uint32_t crc32(const void* data, size_t size) {
    static const auto table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string encodePrefs(const PrefsStore& store) {
    std::string payload;
    payload.reserve(store.entries().size() * 24);
    for (const auto& [key, value] : store.entries()) {
        payload.push_back(static_cast<char>(value.index()));
        putU16(payload, static_cast<uint16_t>(key.size()));
        payload += key;
        if (auto* i = std::get_if<int32_t>(&value)) {
            putU32(payload, static_cast<uint32_t>(*i));
        } else if (auto* f = std::get_if<float>(&value)) {
            uint32_t bits;
            std::memcpy(&bits, f, 4);
            putU32(payload, bits);
        } else {
            const auto& s = std::get<std::string>(value);
            putU32(payload, static_cast<uint32_t>(s.size()));
            payload += s;
        }
    }
    std::string out(kMagic, sizeof kMagic);
    putU32(out, kVersion);
    putU32(out, static_cast<uint32_t>(store.entries().size()));
    putU32(out, static_cast<uint32_t>(payload.size()));
    putU32(out, crc32(payload.data(), payload.size()));
    out += payload;
    return out;
}

std::optional<std::map<std::string, PrefsStore::Value, std::less<>>> decodePrefs(const std::string& bytes) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    Reader r{bytes, sizeof kMagic};
    uint32_t version = r.u32(), count = r.u32(), size = r.u32(), crc = r.u32();
    if (!r.ok || version != kVersion || bytes.size() - kHeaderSize != size) return std::nullopt;
    if (crc32(bytes.data() + kHeaderSize, size) != crc) return std::nullopt;
    std::map<std::string, PrefsStore::Value, std::less<>> values;
    for (uint32_t n = 0; n < count && r.ok; ++n) {
        uint8_t type = r.u8();
        std::string key = r.str(r.u16());
        if (type == 0) {
            values[key] = static_cast<int32_t>(r.u32());
        } else if (type == 1) {
            uint32_t bits = r.u32();
            float f;
            std::memcpy(&f, &bits, 4);
            values[key] = f;
        } else if (type == 2) {
            uint32_t len = r.u32();
            values[key] = r.str(len);
        } else {
            return std::nullopt;
        }
    }
    if (!r.ok || r.pos != bytes.size()) return std::nullopt;
    return values;
}

PrefsFile::PrefsFile(std::string directory, Writer writer)
    : dir_(std::move(directory)),
      path_(dir_ + "/prefs.dat"),
      backupPath_(dir_ + "/prefs.dat.bak"),
      tempPath_(dir_ + "/prefs.dat.tmp") {
    if (writer == Writer::Thread) writer_ = std::thread([this] { writerLoop(); });
}

PrefsFile::~PrefsFile() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

PrefsLoadOutcome PrefsFile::load(PrefsStore& store) {
    std::string bytes;
    bool mainExists = readWholeFile(path_, bytes);
    if (mainExists) {
        if (auto values = decodePrefs(bytes)) {
            store.replaceAll(std::move(*values));
            return PrefsLoadOutcome::Loaded;
        }
    }
    std::string backup;
    bool backupExists = readWholeFile(backupPath_, backup);
    if (backupExists) {
        if (auto values = decodePrefs(backup)) {
            if (mainExists) log::warn("prefs: ", path_, " is damaged; restored the backup ", backupPath_);
            store.replaceAll(std::move(*values));
            return PrefsLoadOutcome::LoadedBackup;
        }
    }
    if (!mainExists && !backupExists) return PrefsLoadOutcome::Fresh;
    log::error("prefs: ", path_, " and its backup are damaged; starting with fresh progress");
    return PrefsLoadOutcome::DamagedStartedFresh;
}

void PrefsFile::saveAsync(const PrefsStore& store) {
    std::string bytes = encodePrefs(store);
    if (!writer_.joinable()) {
        std::lock_guard lock(mutex_);
        if (writeFile(bytes)) ++saves_;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(bytes);
    }
    wake_.notify_one();
}

bool PrefsFile::saveNow(const PrefsStore& store) {
    waitIdle();
    std::lock_guard lock(mutex_);
    bool ok = writeFile(encodePrefs(store));
    if (ok) ++saves_;
    return ok;
}

void PrefsFile::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !writing_; });
}

uint64_t PrefsFile::savesCompleted() const {
    std::lock_guard lock(mutex_);
    return saves_;
}

void PrefsFile::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (!pending_) {
            if (stop_) return;
            continue;
        }
        std::string bytes = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        lock.unlock();
        bool ok = writeFile(bytes);
        lock.lock();
        writing_ = false;
        if (ok) ++saves_;
        idle_.notify_all();
    }
}

bool PrefsFile::writeFile(const std::string& bytes) {
    ::mkdir(dir_.c_str(), 0755);
    int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error("prefs: cannot write ", tempPath_, ": ", std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log::error("prefs: writing ", tempPath_, " failed: ", std::strerror(errno));
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log::error("prefs: flushing ", tempPath_, " failed: ", std::strerror(errno));
        return false;
    }
    // The previous save becomes the backup; a crash between the two renames leaves the backup, which
    // the loader falls back to.
    if (fileExists(path_) && ::rename(path_.c_str(), backupPath_.c_str()) != 0) {
        log::error("prefs: keeping the backup failed: ", std::strerror(errno));
        return false;
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        log::error("prefs: replacing ", path_, " failed: ", std::strerror(errno));
        return false;
    }
    int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    storageWritten();
    return true;
}

}  // namespace sl
