/*
 * Times named sections and reports their average milliseconds when VOSTREL_STATS is set in the
 * environment. profBegin stores a start time in a shared record, profEnd adds the time since then
 * to the section's total, and profReport averages and resets. profEnd needs a profBegin of the
 * same name before it; a second begin replaces the first start.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/record.h"
#include "ui/gpu.h"
#include "ui/profiler_state.h"

namespace ui {
namespace {

using ProfEntry = ProfilerState::Section;

bool profOn() {
    // Read once, so setting the variable later has no effect.
    static const bool on = std::getenv("VOSTREL_STATS") != nullptr;
    return on;
}

std::map<std::string, ProfEntry>& profMap() {
    return platform::record<ProfilerState>().sections;
}

double nowSeconds() {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<double>(ns.count()) / 1000000000.0;
}

}  // namespace

void profBegin(const char* name) {
    if (!profOn()) return;
    const double now = nowSeconds();
    profMap()[name].start = now;
}

void profEnd(const char* name) {
    if (!profOn()) return;
    ProfEntry& e = profMap()[name];
    const double now = nowSeconds();
    ++e.count;
    e.total += now - e.start;
}

std::string profReport() {
    if (!profOn()) return {};
    std::string out;
    for (auto& [name, e] : profMap()) {
        if (e.count == 0) continue;
        char piece[128];
        // A total of 0.05 seconds over 10 runs prints 5.0.
        std::snprintf(piece, sizeof piece, " %s %.1f", name.c_str(), 1000.0 * e.total / e.count);
        out += piece;
        // start is left alone, so a section still open now counts in full in the next report.
        e.total = 0;
        e.count = 0;
    }
    return out;
}

}  // namespace ui
