#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs jobs on a thread of its own, one at a time, so that a slow disk never holds up the
// caller. A job handed over while an earlier one still waits replaces it: only the newest
// snapshot is worth writing.
namespace store {

class BackgroundWriter {
  public:
    BackgroundWriter() = default;
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Runs the job still waiting, then ends the thread.
    ~BackgroundWriter();

    // The thread starts with the first job.
    void post(std::function<void()> job);

    // Returns once no job waits or runs.
    void flush();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> waiting_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace store
