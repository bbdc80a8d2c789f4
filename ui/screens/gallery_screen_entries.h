// What the gallery lists: the solve records of known pictures (levels and the imported photos
// on the list) and the text of their info line.
#pragma once

#include <string>
#include <vector>

#include "store/records.h"

namespace ui {

// The records in their stored order (newest first), without those of pictures that are
// neither a level of the catalogue nor an imported photo on the list.
std::vector<store::SolveEntry> galleryEntries(const std::vector<store::SolveEntry>& solves);

// The grid and the solve time with room before the time for the clock icon: "5×6  ·     01:05".
std::string galleryInfoLine(const store::SolveEntry& entry);

// The part of the info line before the clock's room, and that room.
std::string galleryInfoLead(const store::SolveEntry& entry);
inline constexpr const char* kClockRoom = "     ";

}  // namespace ui
