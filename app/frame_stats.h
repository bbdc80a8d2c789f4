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
    // A turn of the loop that drew nothing: reported like a frame's, so a hidden window shows
    // as 0 fps instead of falling silent.
    std::string addIdleTurn(double now);

  private:
    std::string report(double now, int drawCalls);

    int frames_ = 0;
    int width_ = 0;
    int height_ = 0;
    double cpuSum_ = 0;
    double gpuSum_ = 0;
    double lastReport_;
};

// Running totals of the texture cache and the image decoder, turned into the figures of one
// statistics period; they follow the fixed part of the "[stats]" line.
class CacheCounters {
  public:
    explicit CacheCounters(double startTime) : last_(startTime) {}

    // "   Cache-Fehlgriffe N/s   Fotos N   neu skaliert N" for the period since the last call.
    std::string period(double now, long misses, long decodes, long resizes);

  private:
    double last_;
    long misses_ = 0;
    long decodes_ = 0;
    long resizes_ = 0;
};

}  // namespace app
