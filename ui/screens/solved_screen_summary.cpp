/*
 * Scans the solves once for the best time and the new-best flag, then takes the lock state of the
 * following level from the level select's own cards.
 */
#include "ui/screens/solved_screen_summary.h"

#include "ui/screens/level_select_screen_cards.h"

namespace ui {

SolvedSummary solvedSummary(const std::vector<store::SolveEntry>& solves,
                            const std::string& levelId, int rows, int cols, long long elapsedMs) {
    SolvedSummary summary;
    summary.bestMs = elapsedMs;
    summary.newBest = true;
    bool skippedThisOne = false;
    for (const store::SolveEntry& e : solves) {
        if (e.imageId != levelId || e.rows != rows || e.cols != cols) continue;
        if (!skippedThisOne && e.elapsedMs == elapsedMs) {
            skippedThisOne = true;
            continue;
        }
        // Only one equal entry is skipped above, so a second solve with the same time arrives here
        // and clears newBest: a tie is no new best.
        if (e.elapsedMs <= elapsedMs) summary.newBest = false;
        if (e.elapsedMs < summary.bestMs) summary.bestMs = e.elapsedMs;
    }

    const std::vector<core::Level>& all = core::levels();
    const std::vector<LevelCard> cards = buildLevelCards(solves, {});
    // Cards are read by level index. Stopping one short keeps i + 1 in range and leaves next null
    // for the last level.
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].id == levelId && !cards[i + 1].locked) summary.next = &all[i + 1];
    }
    return summary;
}

}  // namespace ui
