#include "app/beacon.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace app {

std::string beaconLine(const LoopReport& r) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames %lld events %lld sleeping %d screen %d since %lld pad %d %d", r.frames,
                  r.events, r.sleeping ? 1 : 0, r.screen, r.screenSince, r.padX, r.padY);
    // Padded to a fixed length, so a shorter line never leaves the tail of a longer one.
    std::string padded(line);
    padded.resize(95, ' ');
    return padded + "\n";
}

Beacon::Beacon(const char* path) {
    if (path != nullptr && *path != '\0') {
        fd_ = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    last_.frames = -1;
}

Beacon::~Beacon() {
    if (fd_ >= 0) ::close(fd_);
}

void Beacon::report(const LoopReport& r) {
    if (fd_ < 0 || r == last_) return;
    last_ = r;
    const std::string line = beaconLine(r);
    // One write at the start: a reader sees the old line or the new one.
    if (::pwrite(fd_, line.data(), line.size(), 0) < 0) return;
}

}  // namespace app
