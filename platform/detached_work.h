// Work done on a thread that nobody waits for: a file on a hung network share blocks its
// thread, never its owner. Dropping the owner drops the result; the thread ends by itself and
// frees what it made, and a process that exits meanwhile simply leaves it behind.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/detached_thread.h"

namespace platform {

template <typename T>
class DetachedWork {
  public:
    explicit DetachedWork(std::function<T()> work) {
        startDetached([shared = shared_, work = std::move(work)] {
            T value = work();
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->value = std::move(value);
            shared->done = true;
        });
    }

    // The result, once the work is done: true the first time it is handed over.
    bool take(T* out) {
        if (taken_) return false;
        std::lock_guard<std::mutex> lock(shared_->mutex);
        if (!shared_->done) return false;
        *out = std::move(shared_->value);
        taken_ = true;
        return true;
    }

  private:
    struct Shared {
        std::mutex mutex;
        bool done = false;
        T value{};
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    bool taken_ = false;
};

}  // namespace platform
