#include "platform/engine/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/engine/data_folder_lock.h"
#include "platform/engine/durable_disk.h"
#include "platform/engine/storage_sync.h"

namespace sl::durable {
namespace {

std::string reason(int err) {
    return std::strerror(err);
}

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/", where a plain substr
// would give an empty name.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder's entry for the rename is flushed too; a target without folder sync loses nothing
// it promised, so a failure here is not one of the write.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, std::string_view bytes, int& err) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = disk().write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A stale temp (a crash mid-write, or something planted) goes first: unlink removes a link itself,
// never its target; what cannot be unlinked (a folder) is moved aside.
bool clearTemp(const std::string& temp, std::string& error) {
    if (::unlink(temp.c_str()) == 0 || errno == ENOENT) return true;
    // Kept now because setAside makes system calls that can overwrite errno.
    int err = errno;
    if (setAside(temp)) return true;
    error = "cannot remove the stale " + temp + ": " + reason(err);
    return false;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Each entry is the effect of eight single-bit CRC steps on one byte value. For 128, seven shifts
// leave 1 and the eighth step gives 0xEDB88320.
std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}

// Lowest byte first whatever the machine's byte order: 0x01020304 is stored as 04 03 02 01.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller makes sure that four bytes exist at `at`. The cast through unsigned char keeps bytes
// of 0x80 and above from being sign-extended.
uint32_t getU32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// The fields start at 0, 8, 12 and 16, and unframe reads them by those numbers; moving one makes
// existing files unreadable.
constexpr size_t kFrameHeader = 8 + 4 + 4 + 4;  // magic, version, payload length, crc

}  // namespace

WriteResult write(const std::string& path, std::string_view bytes, const std::string& backupPath) {
    WriteResult r;
    if (dataFolderHandedOver()) {
        r.error = "not writing " + path + ": the data folder has gone to another copy of the game";
        return r;
    }
    const std::string temp = path + ".tmp";
    if (!clearTemp(temp, r.error)) return r;
    int fd = disk().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        int why = errno;
        r.error = "cannot create " + temp + ": " + reason(why);
        return r;
    }
    int err = 0;
    std::string failed;  // the step that failed, naming its file
    if (!writeAll(fd, bytes, err))
        failed = "writing " + temp;
    else if (disk().flush(fd) != 0)
        err = errno, failed = "flushing " + temp;
    if (disk().close(fd) != 0 && failed.empty()) err = errno, failed = "closing " + temp;
    // A backup that cannot be kept (something that is no file is in its place) costs the backup,
    // not the save.
    if (failed.empty() && !backupPath.empty() && exists(path)) {
        r.backedUp = disk().rename(path.c_str(), backupPath.c_str()) == 0;
        if (!r.backedUp)
            r.warning = "moving " + path + " to " + backupPath + " failed: " + reason(errno) +
                        "; saved without a backup";
    }
    if (failed.empty() && disk().rename(temp.c_str(), path.c_str()) != 0)
        err = errno, failed = "replacing " + path;
    if (!failed.empty()) {
        ::unlink(temp.c_str());
        r.error = failed + " failed: " + reason(err);
        return r;
    }
    syncFolder(path);
    storageWritten();
    r.ok = true;
    return r;
}

ReadResult read(const std::string& path, size_t maxBytes) {
    ReadResult r;
    int fd = disk().open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return r;
        struct stat st {};
        bool link = err == ELOOP || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
        r.status = link ? ReadStatus::Refused : ReadStatus::Unreadable;
        r.problem = link ? "is a link, not a file the game wrote" : "cannot be opened: " + reason(err);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int why = errno;
        r.status = ReadStatus::Unreadable;
        r.problem = "cannot be examined: " + reason(why);
    } else if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::Refused;
        r.problem = std::string("is ") + kindOf(st.st_mode);
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        r.status = ReadStatus::Refused;
        r.problem = "is " + std::to_string(st.st_size) + " bytes, more than a save can be (" +
                    std::to_string(maxBytes) + ")";
    } else {
        // The size is checked again while reading: a file that grows is cut off at the cap. The buffer
        // starts at the file's size (and a byte to see it grow), not at the cap: filling megabytes for a
        // file of a few kilobytes cost milliseconds at every start.
        const size_t cap = maxBytes + 1;
        r.bytes.resize(std::min(cap, static_cast<size_t>(st.st_size) + 1));
        size_t got = 0;
        for (;;) {
            if (got == r.bytes.size()) {
                if (got >= cap) break;
                r.bytes.resize(std::min(cap, got * 2));
            }
            ssize_t n = disk().read(fd, r.bytes.data() + got, r.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                int why = errno;
                r.status = ReadStatus::Unreadable;
                r.problem = "cannot be read: " + reason(why);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (r.problem.empty() && got > maxBytes) {
            r.status = ReadStatus::Refused;
            r.problem = "grew past the " + std::to_string(maxBytes) + " bytes a save can be";
        } else if (r.problem.empty()) {
            r.status = ReadStatus::Ok;
        }
        r.bytes.resize(r.status == ReadStatus::Ok ? got : 0);
        r.bytes.shrink_to_fit();
    }
    disk().close(fd);
    return r;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::optional<std::string> setAside(const std::string& path, std::string* error) {
    for (int n = 1; n <= 100; ++n) {
        std::string to = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        // Rename silently replaces an existing file, so names already taken are passed over.
        if (exists(to)) continue;
        if (::rename(path.c_str(), to.c_str()) == 0) return to;
        if (error) *error = reason(errno);
        return std::nullopt;
    }
    if (error) *error = "a hundred earlier damaged copies are in the way";
    return std::nullopt;
}

uint32_t crc32(const void* data, size_t size) {
    static const auto table = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    auto* p = static_cast<const unsigned char*>(data);
    // Folds in one byte per step through the table. With no bytes the two inversions cancel and
    // the result is 0.
    for (size_t i = 0; i < size; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The magic must have at least 8 characters: a shorter one is not padded and would shift every
// field after it. The length field limits the payload to 32 bits.
std::string frame(std::string_view magic8, uint32_t version, std::string_view payload) {
    std::string out;
    out.reserve(kFrameHeader + payload.size());
    out.append(magic8.substr(0, 8));
    putU32(out, version);
    putU32(out, static_cast<uint32_t>(payload.size()));
    putU32(out, crc32(payload.data(), payload.size()));
    out.append(payload);
    return out;
}

std::optional<Framed> unframe(std::string_view bytes, std::string_view magic8, std::string* problem) {
    auto fail = [&](const char* why) -> std::optional<Framed> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    if (bytes.size() < 8 || bytes.substr(0, 8) != magic8.substr(0, 8))
        return fail("is not a file of this kind");
    if (bytes.size() < kFrameHeader) return fail("is cut short");
    uint32_t size = getU32(bytes, 12), crc = getU32(bytes, 16);
    // The header check above keeps this subtraction from wrapping. A 30-byte file holds 10 payload
    // bytes: a stored length of 12 means cut short, 8 means extra bytes.
    if (bytes.size() - kFrameHeader < size) return fail("is cut short");
    if (bytes.size() - kFrameHeader > size) return fail("has bytes after its end");
    if (crc32(bytes.data() + kFrameHeader, size) != crc)
        return fail("is damaged (its checksum does not match)");
    // The checksum covers the payload alone, and the version is handed on as read for the caller
    // to judge.
    return Framed{getU32(bytes, 8), bytes.substr(kFrameHeader)};
}

}  // namespace sl::durable
