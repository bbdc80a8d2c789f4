#include "ui/screens/gallery_screen_entries.h"

#include "core/catalog.h"
#include "ui/widgets.h"

namespace ui {

std::vector<store::SolveEntry> galleryEntries(const std::vector<store::SolveEntry>& solves) {
    std::vector<store::SolveEntry> out;
    for (const store::SolveEntry& e : solves) {
        if (core::levelById(e.imageId)) out.push_back(e);
    }
    return out;
}

std::string galleryInfoLead(const store::SolveEntry& entry) {
    return std::to_string(entry.rows) + "\u00D7" + std::to_string(entry.cols) + "  \u00B7";
}

std::string galleryInfoLine(const store::SolveEntry& entry) {
    return galleryInfoLead(entry) + kClockRoom + formatTime(entry.elapsedMs);
}

}  // namespace ui
