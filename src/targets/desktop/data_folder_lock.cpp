// The desktop's hold on a data folder: an exclusive advisory lock (flock) on a file in it, taken
// without waiting. The file stays; only the lock marks the folder as in use, and the system drops
// it when the process ends, even by a kill.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/log.h"
#include "targets/target.h"

namespace sl {
namespace {

// The process that holds the lock writes its id into the file, so a refused copy can name it.
std::string holderOf(int fd) {
    char text[24] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string id;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) id += text[i];
    return id;
}

void nameHolder(int fd) {
    std::string id = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0) return;
    [[maybe_unused]] ssize_t n = ::pwrite(fd, id.data(), id.size(), 0);
}

}  // namespace

bool holdDataFolder(const std::string& dataDir, std::string& error) {
    const std::string path = dataDir + "/" + kDataFolderLockFile;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    int why = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | flags);  // a read-only folder locks as well
    if (fd < 0) {
        // Where not even this file can be made, no copy can save either (and each says so).
        log::warn("cannot lock the data folder (", path, ": ", std::strerror(why), "); playing on");
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        nameHolder(fd);
        return true;  // held by the open descriptor until the process ends
    }
    why = errno;
    std::string holder = holderOf(fd);
    ::close(fd);
    if (why != EWOULDBLOCK) {
        log::warn("cannot lock the data folder (", path, ": ", std::strerror(why), "); playing on");
        return true;
    }
    error = "the game is already running with the data folder " + dataDir +
            (holder.empty() ? "" : " (process " + holder + ")") +
            "; close it first, or give this copy a --data-dir of its own";
    return false;
}

bool dataFolderHandedOver() {
    return false;
}

}  // namespace sl
