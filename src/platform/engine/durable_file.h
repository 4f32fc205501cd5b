#pragma once
// The one way the game keeps files in its data folder: progress, the store's ledger and the
// game-services account are all written and read here.
//
// A write goes to `NAME.tmp`, created afresh and exclusively: a stale temp is removed first (a link
// itself, never what it points to) and the new one is never opened through a link. Every write is
// checked, the file is flushed to the disk and only then renamed over `NAME`; the folder is flushed
// too and the target's storage is told (`storageWritten`). A failed write removes its temp file,
// closes what it opened and leaves `NAME` as it was. A copy of the game that has handed its data
// folder to another (data_folder_lock.h) writes nothing.
//
// A read accepts only a regular file (not a link, FIFO, device or folder) no larger than a cap,
// opened without blocking, so a hostile or damaged file costs bounded time and memory.
//
// Writes and reads make their system calls through durable_disk.h, where a test can make them fail.
//
// A frame (8-byte magic, version, payload length, CRC-32 of the payload) lets a reader tell an
// intact file from a damaged one.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sl::durable {

struct WriteResult {
    bool ok = false;
    std::string error;      // the step and the system's reason: "cannot create DIR/prefs.dat.tmp: ..."
    std::string warning;    // written, but the backup could not be kept
    bool backedUp = false;  // the file it replaced became the backup
};

// Writes `bytes` as `path`. With a `backupPath`, the current `path` (if there is one) is moved there
// just before the new file takes its place.
WriteResult write(const std::string& path, std::string_view bytes, const std::string& backupPath = {});

enum class ReadStatus {
    Ok,
    Missing,     // no such file
    Refused,     // a link, FIFO, device or folder, or larger than the cap
    Unreadable,  // there, but the system would not give its bytes (permission, I/O error)
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    std::string problem;  // what is wrong with the file, for the log
};

ReadResult read(const std::string& path, size_t maxBytes);

// True when something (of any kind, a dangling link too) has this name.
bool exists(const std::string& path);

// Moves a file the game cannot use out of the way, to `PATH.damaged` (or `PATH.damaged-2`, `-3`, ...:
// never over an earlier one); the new name, or nothing when it could not be moved (`error` says why).
std::optional<std::string> setAside(const std::string& path, std::string* error = nullptr);

std::string frame(std::string_view magic8, uint32_t version, std::string_view payload);

struct Framed {
    uint32_t version = 0;
    std::string_view payload;  // points into the bytes given to `unframe`
};

// The content of an intact frame with this magic; nothing (and the reason in `problem`) otherwise.
std::optional<Framed> unframe(std::string_view bytes, std::string_view magic8,
                              std::string* problem = nullptr);

uint32_t crc32(const void* data, size_t size);

}  // namespace sl::durable
