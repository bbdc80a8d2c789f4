// A small file that tells a program driving the game (the end-to-end tests) what the frame
// loop has done: frames drawn, input events taken, whether it sleeps, the screen on top with
// the frame it was built at, and where a game controller's pointer is. Rewritten in place
// whenever one of them changes, so a reader always finds one whole line; without a path
// nothing is written.
#pragma once

#include <string>

namespace app {

struct LoopReport {
    long long frames = 0;
    long long events = 0;
    bool sleeping = false;
    int screen = -1;
    long long screenSince = 0;
    // Where a game controller's pointer is, in whole window pixels, while it was used last;
    // -1 otherwise.
    int padX = -1;
    int padY = -1;

    bool operator==(const LoopReport& o) const {
        return frames == o.frames && events == o.events && sleeping == o.sleeping &&
               screen == o.screen && screenSince == o.screenSince && padX == o.padX &&
               padY == o.padY;
    }
};

class Beacon {
  public:
    explicit Beacon(const char* path);
    ~Beacon();
    Beacon(const Beacon&) = delete;
    Beacon& operator=(const Beacon&) = delete;

    void report(const LoopReport& r);

  private:
    int fd_ = -1;
    LoopReport last_;
};

// The line a report is written as.
std::string beaconLine(const LoopReport& r);

}  // namespace app
