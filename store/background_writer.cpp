/*
 * Passes jobs to one thread through a single slot, waiting_, guarded by mutex_. changed_ serves
 * both sides: it wakes run() for work or shutdown, and flush() once the slot is empty and nothing
 * runs.
 */
#include "store/background_writer.h"

#include <utility>

namespace store {

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread(&BackgroundWriter::run, this);
    }
    changed_.notify_all();
}

void BackgroundWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !running_; });
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // The slot is looked at before stopping_, so a job posted before destruction still runs.
        if (!waiting_) return;
        // Emptying the slot and setting running_ under one lock leaves flush() no idle moment in
        // between.
        std::function<void()> job = std::exchange(waiting_, nullptr);
        running_ = true;
        lock.unlock();
        job();
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

}  // namespace store
