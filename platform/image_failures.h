// The images that failed to decode, so a screen asking for a broken photograph every frame
// neither decodes it again nor repeats the message until the file changes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/image.h"

namespace platform {

// What stat says of a file, to see whether it changed since it failed; a path stat cannot
// reach keeps its errno. The change time catches a rewrite that keeps size and modification
// time (cp -p, tar).
struct Stamp {
    int error = 0;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeSec = 0;
    int64_t mtimeNsec = 0;
    int64_t ctimeSec = 0;
    int64_t ctimeNsec = 0;
    bool operator==(const Stamp& o) const {
        return error == o.error && dev == o.dev && ino == o.ino && size == o.size &&
               mtimeSec == o.mtimeSec && mtimeNsec == o.mtimeNsec && ctimeSec == o.ctimeSec &&
               ctimeNsec == o.ctimeNsec;
    }
};

// The record of the decoder's failures; decoding may run on any thread.
class ImageFailures {
  public:
    std::optional<ImageStatus> find(const std::string& path, const Stamp& now) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = files_.find(path);
        if (it == files_.end() || !(it->second.stamp == now)) return std::nullopt;
        return it->second.status;
    }
    void note(const std::string& path, const Stamp& stamp, ImageStatus status) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (status == ImageStatus::Ok) {
            files_.erase(path);
            return;
        }
        // Far more than all levels' photographs and their blurred variants; past it, each
        // file gets one more try and message.
        if (files_.size() >= 128 && !files_.count(path)) files_.clear();
        files_[path] = {stamp, status};
    }

  private:
    struct Failure {
        Stamp stamp;
        ImageStatus status;
    };
    std::mutex mutex_;
    std::map<std::string, Failure> files_;
};

}  // namespace platform
