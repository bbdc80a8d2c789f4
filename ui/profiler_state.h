#pragma once

#include <map>
#include <string>

namespace ui {

// The timed sections since the last report.
struct ProfilerState {
    struct Section {
        double total = 0;
        double start = 0;
        int count = 0;
    };
    std::map<std::string, Section> sections;
};

}  // namespace ui
