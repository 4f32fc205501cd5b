#pragma once
// The system calls behind every durable write and read (durable_file.h). The machine's own serve the
// game; a test puts a disk of its own in their place to make the disk fail in ways a file system
// cannot be asked to: an I/O error on a read, a flush or a rename, for one file or all of them. Each
// call answers as its system call does: -1 (and errno) on a failure.
#include <sys/types.h>

#include <cstddef>

namespace sl::durable {

class Disk {
public:
    virtual ~Disk() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* into, size_t size);
    virtual ssize_t write(int fd, const void* bytes, size_t size);
    virtual int flush(int fd);  // fsync
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
};

// The disk every durable write and read goes through from now on; nullptr: the machine's own again.
// The caller keeps `disk` alive while it is in use (the save writer's thread calls it too).
void useDisk(Disk* disk);
Disk& disk();

}  // namespace sl::durable
