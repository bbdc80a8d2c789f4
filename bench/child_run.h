// A benchmark's run in a process of its own, so that each one's peak memory is its own.
#pragma once

#include <string>

namespace bench {

// What one run printed and the most memory it held.
struct ChildRun {
    std::string output;
    double peakMb = 0;
};

// Starts `self` again as `self --child what arg`, gathers what it prints and its peak resident
// size from wait4; false unless it ended with status 0.
bool runChild(const char* self, const char* what, const std::string& arg, ChildRun* run);

}  // namespace bench
