#include <limits.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "targets/target.h"

namespace sl {
namespace {

// A result as it crosses the pipe from a worker: a fixed head, then the failure text. A record never
// exceeds PIPE_BUF, so it is written in one piece and records of different workers do not mix.
struct ResultHead {
    uint32_t index;
    uint8_t finished;
    float time;
    float position[3];
    int64_t frames;
    uint64_t hash;
    uint32_t failureLength;
};
constexpr size_t kMaxFailure = PIPE_BUF - sizeof(ResultHead);

bool writeAll(int fd, const void* data, size_t size) {
    auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// False at the end of the stream (or on an error) before `size` bytes came.
bool readAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void sendResult(int fd, uint32_t index, const LevelDriveResult& r) {
    ResultHead head{index,
                    r.finished,
                    r.time,
                    {r.finalPosition.x, r.finalPosition.y, r.finalPosition.z},
                    r.frames,
                    r.hash,
                    static_cast<uint32_t>(std::min(r.failure.size(), kMaxFailure))};
    char record[PIPE_BUF];
    std::memcpy(record, &head, sizeof head);
    std::memcpy(record + sizeof head, r.failure.data(), head.failureLength);
    writeAll(fd, record, sizeof head + head.failureLength);
}

bool receiveResult(int fd, uint32_t& index, LevelDriveResult& r) {
    ResultHead head;
    if (!readAll(fd, &head, sizeof head) || head.failureLength > kMaxFailure) return false;
    r.failure.assign(head.failureLength, '\0');
    if (!readAll(fd, r.failure.data(), head.failureLength)) return false;
    index = head.index;
    r.finished = head.finished != 0;
    r.time = head.time;
    r.finalPosition = Vec3(head.position[0], head.position[1], head.position[2]);
    r.frames = head.frames;
    r.hash = head.hash;
    return true;
}

// A worker takes the next file's index from the shared queue until it is empty.
[[noreturn]] void work(int queue, int results, const std::vector<std::string>& files) {
    uint32_t index;
    while (readAll(queue, &index, sizeof index) && index < files.size())
        sendResult(results, index, LevelDrive(files[index], LevelDriveOptions{}).run());
    ::_exit(0);
}

int usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 && online < INT_MAX ? static_cast<int>(online) : 1;
}

}  // namespace

void driveLevels(const std::vector<std::string>& files, int jobs, const LevelDriveDone& done) {
    if (jobs <= 0) jobs = usableCores();
    jobs = static_cast<int>(std::min<size_t>(static_cast<size_t>(jobs), files.size()));
    int queue[2], results[2];
    if (jobs <= 1 || ::pipe(queue) != 0) return driveLevelsInTurn(files, done);
    if (::pipe(results) != 0) {
        ::close(queue[0]);
        ::close(queue[1]);
        return driveLevelsInTurn(files, done);
    }
    // The whole queue is written before the workers start (a few bytes a file, well inside a pipe).
    for (uint32_t i = 0; i < files.size(); ++i) writeAll(queue[1], &i, sizeof i);
    ::close(queue[1]);
    std::fflush(nullptr);  // a worker must not inherit unwritten output
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(results[0]);
            work(queue[0], results[1], files);
        }
        if (pid > 0) workers.push_back(pid);
    }
    ::close(queue[0]);
    ::close(results[1]);
    std::vector<std::optional<LevelDriveResult>> got(files.size());
    size_t next = 0;
    auto reportReady = [&] {
        for (; next < got.size() && got[next]; ++next) done(next, *got[next]);
    };
    if (workers.empty()) {
        ::close(results[0]);
        return driveLevelsInTurn(files, done);
    }
    uint32_t index;
    LevelDriveResult r;
    while (receiveResult(results[0], index, r)) {
        if (index < got.size()) got[index] = r;
        reportReady();
    }
    ::close(results[0]);
    std::string death;
    for (pid_t pid : workers) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFSIGNALED(status))
            death = "signal " + std::to_string(WTERMSIG(status));
        else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            death = "exit status " + std::to_string(WEXITSTATUS(status));
    }
    for (auto& g : got)
        if (!g) {
            g = LevelDriveResult{};
            g->failure =
                "the worker process driving it died" + (death.empty() ? std::string() : " (" + death + ")");
        }
    reportReady();
}

}  // namespace sl
