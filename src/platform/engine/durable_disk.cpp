#include "platform/engine/durable_disk.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace sl::durable {
namespace {

Disk machine;
std::atomic<Disk*> current{&machine};

}  // namespace

int Disk::open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

ssize_t Disk::read(int fd, void* into, size_t size) {
    return ::read(fd, into, size);
}

ssize_t Disk::write(int fd, const void* bytes, size_t size) {
    return ::write(fd, bytes, size);
}

int Disk::flush(int fd) {
    return ::fsync(fd);
}

int Disk::close(int fd) {
    return ::close(fd);
}

int Disk::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

void useDisk(Disk* disk) {
    current = disk ? disk : &machine;
}

Disk& disk() {
    return *current.load();
}

}  // namespace sl::durable
