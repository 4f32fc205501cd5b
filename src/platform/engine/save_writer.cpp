/*
 * Runs save jobs either at once on the caller's thread or one by one on a worker that sleeps until
 * work arrives. The mutex guards the queue, the flags and the failure count, but is released while
 * a job runs, so submitting never waits for a job to finish.
 */
#include "platform/engine/save_writer.h"

namespace sl {

SaveWriter::SaveWriter(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Thread) thread_ = std::thread([this] { loop(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::submit(const std::string& key, Job job) {
    if (mode_ == Mode::Inline) return run(job);
    {
        std::lock_guard lock(mutex_);
        bool replaced = false;
        // A job that has started is no longer in the queue, so a newer one of its key runs after
        // it instead of replacing it.
        for (Queued& q : queue_)
            if (q.key == key) {
                q.job = std::move(job);
                replaced = true;
                break;
            }
        if (!replaced) queue_.push_back({key, std::move(job)});
    }
    wake_.notify_one();
}

void SaveWriter::run(Job& job) {
    bool ok = job();
    if (ok) return;
    std::lock_guard lock(mutex_);
    ++failures_;
}

void SaveWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    // The queue is already empty while the last job is still writing, so running_ has to be
    // checked too.
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

uint64_t SaveWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

void SaveWriter::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything is written
        Job job = std::move(queue_.front().job);
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        bool ok = job();
        lock.lock();
        running_ = false;
        if (!ok) ++failures_;
        idle_.notify_all();
    }
}

}  // namespace sl
