/*
 * Gathers timing figures and formats them as one line per period. Drawn frames and idle turns end
 * in the same report step, which clears the sums once it has written a line. The cache counters
 * instead remember the last totals and show the differences.
 */
#include "app/frame_stats.h"

#include <cstdio>

namespace app {

std::string FrameStats::addFrame(double cpuSeconds, double gpuSeconds, double frameEnd,
                                 int drawCalls, int width, int height) {
    ++frames_;
    cpuSum_ += cpuSeconds;
    gpuSum_ += gpuSeconds;
    width_ = width;
    height_ = height;
    return report(frameEnd, drawCalls);
}

std::string FrameStats::addIdleTurn(double now) {
    return report(now, 0);
}

std::string FrameStats::report(double now, int drawCalls) {
    if (now - lastReport_ < 1.0) return {};
    // Milliseconds per frame; a period without frames has none to average.
    const auto average = [this](double sum) { return frames_ > 0 ? 1000.0 * sum / frames_ : 0.0; };
    char line[160];
    std::snprintf(line, sizeof line,
                  "[stats] %3d fps   CPU %5.1f ms   GPU %5.1f ms   %d Kopien  %dx%d\n", frames_,
                  average(cpuSum_), average(gpuSum_), drawCalls, width_, height_);
    // The size is kept, so a period without frames still shows the last one.
    frames_ = 0;
    cpuSum_ = 0;
    gpuSum_ = 0;
    lastReport_ = now;
    return line;
}

std::string CacheCounters::period(double now, long misses, long decodes, long resizes) {
    const double seconds = now - last_;
    char text[128];
    // Misses become a rate, the others plain differences: 30 new misses in 1.5 s give 20/s, and no
    // elapsed time gives 0.
    std::snprintf(text, sizeof text, "   Cache-Fehlgriffe %.0f/s   Fotos %ld   neu skaliert %ld",
                  seconds > 0 ? (misses - misses_) / seconds : 0.0, decodes - decodes_,
                  resizes - resizes_);
    last_ = now;
    misses_ = misses;
    decodes_ = decodes;
    resizes_ = resizes;
    return text;
}

}  // namespace app
