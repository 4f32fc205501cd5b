#pragma once
// Where save files are written. With a writer thread the main thread only hands over a snapshot and
// never waits for a disk; where the target has no threads (the browser, whose data folder is in
// memory) each job runs at once on the calling thread.
//
// Jobs run one at a time in the order they were handed over, so a file written after another reaches
// the disk after it. A job waiting to start is replaced by a newer one of the same key (a newer
// snapshot of the same file), which takes its place in the queue.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace sl {

class SaveWriter {
public:
    enum class Mode { Thread, Inline };
    // A job writes one file and says whether it reached the disk.
    using Job = std::function<bool()>;

    explicit SaveWriter(Mode mode);
    ~SaveWriter();  // runs every job still queued
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    Mode mode() const { return mode_; }
    void submit(const std::string& key, Job job);
    // Waits until every job handed over so far has run.
    void waitIdle();
    // Jobs that failed so far in this run (the player is told about new ones).
    uint64_t failures() const;

private:
    struct Queued {
        std::string key;
        Job job;
    };
    void loop();
    void run(Job& job);

    Mode mode_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Queued> queue_;
    bool running_ = false;
    bool stop_ = false;
    uint64_t failures_ = 0;
    std::thread thread_;
};

}  // namespace sl
