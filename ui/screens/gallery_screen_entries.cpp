#include "ui/screens/gallery_screen_entries.h"

#include "ui/pictures.h"
#include "ui/text.h"
#include "ui/widgets.h"

namespace ui {

std::vector<store::SolveEntry> galleryEntries(const std::vector<store::SolveEntry>& solves) {
    std::vector<store::SolveEntry> out;
    for (const store::SolveEntry& e : solves) {
        if (pictureById(e.imageId, nullptr)) out.push_back(e);
    }
    return out;
}

std::string galleryInfoLead(const store::SolveEntry& entry) {
    return formatGrid(entry.rows, entry.cols) + "  \u00B7";
}

std::string galleryInfoLine(const store::SolveEntry& entry) {
    // Kept left to right as a whole: the clock is drawn into the room after the lead.
    return ltrIsolate(galleryInfoLead(entry) + kClockRoom + formatTime(entry.elapsedMs));
}

}  // namespace ui
