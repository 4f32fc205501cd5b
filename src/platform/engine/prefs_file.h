#pragma once
// Saving of the preferences store to `prefs.dat` in the data folder, through the save writer and the
// durable file (temp file, checked writes, fsync, rename). The previous save is kept as
// `prefs.dat.bak`; a checksum tells an intact file from a damaged one.
//
// Loading takes `prefs.dat`; a save interrupted after its temp file was complete is finished
// (`prefs.dat.tmp` becomes `prefs.dat`); otherwise the backup is used. A file that cannot be used
// (damaged, unreadable, a link, FIFO, device or folder, too large) is logged and set aside as
// `NAME.damaged`, never overwritten. After such a fallback the next save does not move anything
// over the backup: the backup is only replaced by a save the game itself wrote in this run or loaded
// intact.
//
// Format (little-endian): "STLPREFS", version 2, payload length, CRC-32, then the payload: the entry
// count, each entry (type byte 0 int / 1 float / 2 string, u16 key length, key, u32 value or u32
// length and text), then the count of granted store transactions and each id (u16 length, id).
// Version 1 files (magic, version, entry count, payload length, CRC-32, entries) still load.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/prefs_store.h"
#include "platform/engine/save_writer.h"

namespace sl {

struct PrefsContent {
    std::map<std::string, PrefsStore::Value, std::less<>> values;
    std::set<std::string, std::less<>> grants;
};

// Encoding of a store's content (also used by tests to build damaged files).
std::string encodePrefs(const PrefsStore& store);
// Decodes a file's bytes; nothing (and the reason in `problem`) when they are not a whole, intact save.
std::optional<PrefsContent> decodePrefs(std::string_view bytes, std::string* problem = nullptr);

enum class PrefsLoadOutcome {
    Fresh,                // no save yet
    Loaded,               // prefs.dat
    Finished,             // the complete temp file of an interrupted save
    LoadedBackup,         // prefs.dat was missing or unusable
    DamagedStartedFresh,  // no usable file at all
};

class PrefsFile {
public:
    // Larger files are not saves of this game.
    static constexpr size_t kMaxBytes = 8u << 20;

    PrefsFile(SaveWriter& writer, std::string directory);

    const std::string& path() const { return path_; }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& tempPath() const { return tempPath_; }

    // Loads into `store`; logs every fallback and every file set aside.
    PrefsLoadOutcome load(PrefsStore& store);
    // Hands a snapshot to the writer and returns at once (written at once by an inline writer).
    void saveAsync(const PrefsStore& store);
    // Saves and waits until the file is on disk; false when it could not be written.
    bool saveNow(const PrefsStore& store);
    // Waits until the writer has nothing pending.
    void waitIdle() { writer_.waitIdle(); }
    uint64_t savesCompleted() const { return status_->saves.load(); }
    // The store version of the newest snapshot known to be on disk (the loaded content counts).
    uint64_t durableVersion() const { return status_->durableVersion.load(); }
    // The last write failed; the store's changes since `durableVersion` are in memory only.
    bool lastSaveFailed() const { return status_->lastFailed.load(); }
    // The newest store version whose save failed (0: none).
    uint64_t failedVersion() const { return status_->failedVersion.load(); }
    // Whether the backup holds the store as it was at `version` or later: only known once a save of
    // this run has made the file it replaced the backup.
    bool backupHolds(uint64_t version) const { return status_->backupReach.load() > version; }
    // Where the last `load` found the progress.
    PrefsLoadOutcome loadOutcome() const { return loadOutcome_; }

private:
    struct Status {
        std::atomic<uint64_t> durableVersion{0}, saves{0}, failedVersion{0};
        std::atomic<uint64_t> backupReach{0};  // 1 + the store version the backup holds; 0: not known
        std::atomic<bool> lastFailed{false};
        // Whether `prefs.dat` is a save the game wrote or loaded intact; only such a file may become
        // the backup.
        std::atomic<bool> mainTrusted{false};
    };
    // Sets aside a file the loader could not use and says so; `what` tells what is wrong.
    void setAside(const std::string& path, const std::string& what);
    void checkBackup();
    PrefsLoadOutcome find(PrefsStore& store);

    SaveWriter& writer_;
    std::string dir_, path_, backupPath_, tempPath_;
    std::shared_ptr<Status> status_;
    PrefsLoadOutcome loadOutcome_ = PrefsLoadOutcome::Fresh;
};

}  // namespace sl
