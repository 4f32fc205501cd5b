#include "support/file_faults.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sl::test {
namespace {

constexpr uid_t kNobody = 65534;

// Ownership changes come first, since the process can no longer give files away once it has
// stopped being root. When not started as root it changes nothing.
void becomeOrdinaryUser(const std::string& folder) {
    if (::geteuid() != 0) return;
    if (!folder.empty()) {
        std::error_code ec;
        ::chown(folder.c_str(), kNobody, kNobody);
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
            ::lchown(entry.path().c_str(), kNobody, kNobody);
    }
    // The group goes before the user: after setuid the process would lack the right to change its
    // group. Exit code 120 keeps the body from running as root.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(120);
}

}  // namespace

// Returns the child's pid to the parent, or -1 when fork fails, which waitChild passes on as -1. A
// timeout of 0 sets no alarm.
int startChild(const std::function<int()>& body, const ChildOptions& options) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::alarm(static_cast<unsigned>(options.timeoutSeconds));
    if (options.unprivileged) becomeOrdinaryUser(options.ownFolder);
    if (options.fileSizeLimit >= 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        struct rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);  // the child may raise it again
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(body());
}

int waitChild(int pid) {
    if (pid < 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A timeout gives 124; other signals give 128 plus their number, so SIGKILL (9) reads as 137.
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? 124 : 128 + WTERMSIG(status);
    return -1;
}

int inChild(const std::function<int()>& body, const ChildOptions& options) {
    return waitChild(startChild(body, options));
}

const std::vector<Plant>& allPlants() {
    static const std::vector<Plant> all = {Plant::Truncated,   Plant::FlippedByte, Plant::Empty,
                                           Plant::Garbage,     Plant::Fifo,        Plant::LinkToDevZero,
                                           Plant::LinkLoop,    Plant::Folder,      Plant::Huge,
                                           Plant::LinkOutside, Plant::Unreadable};
    return all;
}

const char* plantName(Plant p) {
    switch (p) {
        case Plant::Truncated:
            return "truncated";
        case Plant::FlippedByte:
            return "flipped byte";
        case Plant::Empty:
            return "empty";
        case Plant::Garbage:
            return "garbage";
        case Plant::Fifo:
            return "FIFO";
        case Plant::LinkToDevZero:
            return "link to /dev/zero";
        case Plant::LinkLoop:
            return "link loop";
        case Plant::Folder:
            return "folder";
        case Plant::Huge:
            return "huge sparse file";
        case Plant::LinkOutside:
            return "link outside";
        case Plant::Unreadable:
            return "unreadable";
    }
    return "?";
}

void plant(Plant p, const std::string& path, const std::string& good, const std::string& outside) {
    std::error_code ec;
    // Clears the name, because mkfifo and symlink fail on an existing one. A link is removed
    // itself, leaving its target alone.
    std::filesystem::remove_all(path, ec);
    switch (p) {
        case Plant::Truncated:
            return writeFile(path, good.substr(0, good.size() / 2));
        case Plant::FlippedByte: {
            std::string bytes = good;
            // The length stays the same and one byte always changes: 90 bytes flip index 60, a
            // single byte flips index 0.
            if (!bytes.empty()) bytes[bytes.size() * 2 / 3] ^= 0x5A;
            return writeFile(path, bytes);
        }
        case Plant::Empty:
            return writeFile(path, "");
        case Plant::Garbage:
            return writeFile(path, "#!/bin/sh\necho not a save\n");
        case Plant::Fifo:
            ::mkfifo(path.c_str(), 0644);
            return;
        case Plant::LinkToDevZero:
            ::symlink("/dev/zero", path.c_str());
            return;
        case Plant::LinkLoop:
            ::symlink(path.c_str(), path.c_str());
            return;
        case Plant::Folder:
            // The inner folder keeps it non-empty, so a plain remove or a rename over it fails.
            std::filesystem::create_directories(path + "/inside", ec);
            return;
        case Plant::Huge: {
            int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                ::ftruncate(fd, 1LL << 30);
                ::close(fd);
            }
            return;
        }
        case Plant::LinkOutside:
            ::symlink(outside.c_str(), path.c_str());
            return;
        case Plant::Unreadable:
            // Mode 0 doesn't stop root from reading, so this plant only bites in a child with
            // `unprivileged` set.
            writeFile(path, good);
            ::chmod(path.c_str(), 0);
            return;
    }
}

FailingDisk::FailingDisk() {
    durable::useDisk(this);
}

FailingDisk::~FailingDisk() {
    durable::useDisk(nullptr);
}

void FailingDisk::fail(Call call, int error, std::string name) {
    std::lock_guard lock(mutex_);
    failing_ = true;
    call_ = call;
    error_ = error;
    name_ = std::move(name);
}

void FailingDisk::heal() {
    std::lock_guard lock(mutex_);
    failing_ = false;
}

bool FailingDisk::fails(Call call, const std::string& path) {
    std::lock_guard lock(mutex_);
    if (!failing_ || call != call_) return false;
    std::string file = std::filesystem::path(path).filename().string();
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".tmp") == 0) file.resize(file.size() - 4);
    if (!name_.empty() && file != name_) return false;
    ++failures_;
    errno = error_;
    return true;
}

bool FailingDisk::failsOn(Call call, int fd) {
    std::string path;
    {
        std::lock_guard lock(mutex_);
        auto it = paths_.find(fd);
        if (it == paths_.end()) return false;
        path = it->second;
    }
    return fails(call, path);
}

int FailingDisk::open(const char* path, int flags, mode_t mode) {
    if ((flags & (O_WRONLY | O_RDWR)) && fails(Call::Create, path)) return -1;
    int fd = Disk::open(path, flags, mode);
    std::lock_guard lock(mutex_);
    if (fd >= 0) paths_[fd] = path;
    return fd;
}

ssize_t FailingDisk::read(int fd, void* into, size_t size) {
    return failsOn(Call::Read, fd) ? -1 : Disk::read(fd, into, size);
}

ssize_t FailingDisk::write(int fd, const void* bytes, size_t size) {
    return failsOn(Call::Write, fd) ? -1 : Disk::write(fd, bytes, size);
}

int FailingDisk::flush(int fd) {
    return failsOn(Call::Flush, fd) ? -1 : Disk::flush(fd);
}

// The descriptor is closed either way, as the system does.
int FailingDisk::close(int fd) {
    bool failed = failsOn(Call::Close, fd);
    int saved = errno;
    {
        std::lock_guard lock(mutex_);
        paths_.erase(fd);
    }
    int r = Disk::close(fd);
    if (!failed) return r;
    errno = saved;
    return -1;
}

int FailingDisk::rename(const char* from, const char* to) {
    if (fails(Call::Rename, from) || fails(Call::Rename, to)) return -1;
    return Disk::rename(from, to);
}

// A file that can't be opened gives the same empty string as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The count includes the descriptor the listing itself holds, so compare two counts rather than
// reading one as exact. Without /proc it is 0.
int openDescriptors() {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

}  // namespace sl::test
