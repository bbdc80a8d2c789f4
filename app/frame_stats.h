#pragma once

#include <string>

namespace app {

// Frame-time statistics, reported about once a second when VOSTREL_STATS is set.
class FrameStats {
  public:
    explicit FrameStats(double startTime) : lastReport_(startTime) {}

    // Counts one frame. Returns the "[stats]" line when a second has passed since the last
    // report (and starts a new period), otherwise an empty string.
    std::string addFrame(double cpuSeconds, double gpuSeconds, double frameEnd, int drawCalls,
                         int width, int height);

  private:
    int frames_ = 0;
    double cpuSum_ = 0;
    double gpuSum_ = 0;
    double lastReport_;
};

}  // namespace app
