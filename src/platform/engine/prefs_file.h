#pragma once
// Durable saving of the preferences store to `prefs.dat` in the data folder.
//
// A save writes `prefs.dat.tmp` (every write checked, then fsync), moves the current file to
// `prefs.dat.bak` and renames the temp file over `prefs.dat`. The file carries a magic, a version, the
// payload length and a CRC-32, so a damaged or truncated file is detected and the backup is used.
// The main thread only encodes the snapshot; where the target has threads a writer thread does the
// file work, so a save never stalls a frame. Where it has none (the browser) the write happens at
// once on the calling thread, into the page's in-memory file system, which is cheap.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/engine/prefs_store.h"

namespace sl {

// Encoding of a store's content (also used by tests to build damaged files).
std::string encodePrefs(const PrefsStore& store);
// Decodes a file's bytes; nothing when the bytes are not a whole, intact save.
std::optional<std::map<std::string, PrefsStore::Value, std::less<>>> decodePrefs(const std::string& bytes);
uint32_t crc32(const void* data, size_t size);

enum class PrefsLoadOutcome { Fresh, Loaded, LoadedBackup, DamagedStartedFresh };

class PrefsFile {
public:
    enum class Writer { Thread, Inline };
    explicit PrefsFile(std::string directory, Writer writer = Writer::Thread);
    ~PrefsFile();  // finishes any pending write

    const std::string& path() const { return path_; }
    const std::string& backupPath() const { return backupPath_; }

    // Loads into `store`; logs what happened when a file was damaged.
    PrefsLoadOutcome load(PrefsStore& store);
    // Hands a snapshot to the writer thread and returns at once (writes it at once when inline).
    void saveAsync(const PrefsStore& store);
    // Saves and waits until the file is on disk (quit, going to the background).
    bool saveNow(const PrefsStore& store);
    // Waits until the writer has nothing pending.
    void waitIdle();
    uint64_t savesCompleted() const;

private:
    void writerLoop();
    bool writeFile(const std::string& bytes);

    std::string dir_, path_, backupPath_, tempPath_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stop_ = false;
    uint64_t saves_ = 0;
    std::thread writer_;
};

}  // namespace sl
