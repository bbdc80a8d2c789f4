// Where the main menu puts its title and button column, and which level "New Puzzle" starts;
// kept apart from the drawing so the numbers can be checked without a window.
#pragma once

#include <vector>

#include "core/catalog.h"
#include "store/records.h"
#include "ui/types.h"

namespace ui {

struct MenuLayout {
    double titleSize = 0;
    double titleY = 0;     // centre line of the title
    double titleTop = 0;   // highest point of the bobbing, tilting title letters
    double noticeTop = 0;  // top of a file notice, which must end above titleTop
    double buttonX = 0;
    double buttonW = 0;
    double buttonH = 0;
    double firstTop = 0;  // top of the first button
    double step = 0;      // from one button's top to the next
};

// The layout for the context's window; the column is one button taller when a saved game
// can be continued.
MenuLayout menuLayout(const Ctx& ctx, bool canContinue);

// The layout of a column of that many buttons, between the title with its tagline and the
// footer: where the window is too low for it, the title moves up and then the buttons
// shrink.
MenuLayout menuColumn(const Ctx& ctx, int buttons);

// A saved game is offered only when it exists and names a level of the catalogue or an
// imported photo still on the list.
bool canContinue(const store::SavedPuzzle& saved);

// The first level in catalogue order without a solve record, or the first level when every
// level has one.
const core::Level& newPuzzleLevel(const std::vector<store::SolveEntry>& solves);

}  // namespace ui
