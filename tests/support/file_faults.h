#pragma once
// Damaged and hostile files, full disks and read-only folders for the save tests and trials, made
// with the system's own means: a child process with a file size limit (writes fail as on a full
// disk), a child without root's rights (so permissions hold), FIFOs, links, folders, sparse files;
// and a failing disk behind the durable files for what the system cannot be asked to do (I/O errors).
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/durable_disk.h"

namespace sl::test {

struct ChildOptions {
    long long fileSizeLimit = -1;  // bytes a file may grow to; a write beyond fails (EFBIG)
    std::string ownFolder;         // with `unprivileged`: the child owns this folder first
    bool unprivileged = false;     // run as an ordinary user, so file modes hold even under root
    int timeoutSeconds = 30;       // the child is killed after this long (a hang is a failure)
};

// Runs `body` in a forked child and returns its exit code; 128 + the signal when it was killed,
// 124 when it ran out of time.
int inChild(const std::function<int()>& body, const ChildOptions& options = {});
// The same in two steps, so several children can run side by side.
int startChild(const std::function<int()>& body, const ChildOptions& options = {});
int waitChild(int pid);

// What can be found under a save file's name.
enum class Plant {
    Truncated,      // the good bytes, cut in half
    FlippedByte,    // one byte of the good bytes changed
    Empty,          // no bytes at all
    Garbage,        // bytes of something else
    Fifo,           // a FIFO: a plain read would wait forever
    LinkToDevZero,  // a link to an endless device
    LinkLoop,       // a link to itself
    Folder,         // a folder
    Huge,           // a sparse file of a gigabyte
    LinkOutside,    // a link to a file outside the data folder
    Unreadable,     // a file its owner may not read (mode 000)
};
const std::vector<Plant>& allPlants();
const char* plantName(Plant p);
// Replaces whatever `path` is with `p`; `good` are the bytes a healthy file holds, `outside` a file
// outside the data folder for the links.
void plant(Plant p, const std::string& path, const std::string& good, const std::string& outside);

// A disk whose calls fail as a worn, full or read-only one does, for the durable files: in place of
// the machine's while the object lives, failing nothing until told.
class FailingDisk : public durable::Disk {
public:
    // Create: opening a file to write it (what a read-only folder refuses); Read: reading one.
    enum class Call { Create, Read, Write, Flush, Close, Rename };
    FailingDisk();
    ~FailingDisk() override;
    // From now on `call` fails with `error` (EIO, ENOSPC, EROFS, ...) for the file `name` ("prefs.dat":
    // also its temp file; a rename fails when either name is it) or, with "", for every file.
    void fail(Call call, int error, std::string name = "");
    void heal();
    int failures() const { return failures_; }

    int open(const char* path, int flags, mode_t mode) override;
    ssize_t read(int fd, void* into, size_t size) override;
    ssize_t write(int fd, const void* bytes, size_t size) override;
    int flush(int fd) override;
    int close(int fd) override;
    int rename(const char* from, const char* to) override;

private:
    bool fails(Call call, const std::string& path);
    bool failsOn(Call call, int fd);

    std::mutex mutex_;  // the save writer's thread calls too
    bool failing_ = false;
    Call call_ = Call::Create;
    int error_ = 0;
    std::string name_;
    std::map<int, std::string> paths_;  // open descriptor -> its file
    std::atomic<int> failures_{0};
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// The descriptors this process has open.
int openDescriptors();

}  // namespace sl::test
