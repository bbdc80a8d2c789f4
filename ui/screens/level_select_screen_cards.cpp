/*
 * Joins solve records and saved games to the level table by level id, turning each stored grid
 * size into its index in core::difficulties(). Those indices key the marks on a card, so chipState
 * can answer from the finished card alone. A grid missing from the table becomes -1 and marks no
 * chip.
 */
#include "ui/screens/level_select_screen_cards.h"

#include <string>

namespace ui {

int difficultyIndex(int rows, int cols) {
    const std::vector<core::DifficultyDef>& table = core::difficulties();
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].rows == rows && table[i].cols == cols) return static_cast<int>(i);
    }
    return -1;
}

std::vector<LevelCard> buildLevelCards(const std::vector<store::SolveEntry>& solves,
                                       const std::vector<store::SavedPuzzle>& saved) {
    std::set<std::string> solvedIds;
    for (const store::SolveEntry& e : solves) solvedIds.insert(e.imageId);

    const std::vector<core::Level>& all = core::levels();
    const int lastDifficulty = static_cast<int>(core::difficulties().size()) - 1;
    std::vector<LevelCard> cards;
    cards.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        LevelCard card;
        // Points into the level table, which must stay in place as long as the cards are used.
        card.level = &all[i];
        card.locked = i > 0 && solvedIds.count(all[i - 1].id) == 0;
        for (const store::SolveEntry& e : solves) {
            if (e.imageId != card.level->id) continue;
            const int d = difficultyIndex(e.rows, e.cols);
            if (d >= 0) card.solved.insert(d);
        }
        for (const store::SavedPuzzle& game : saved) {
            const int d = difficultyIndex(game.rows, game.cols);
            // An index of -1 must be dropped before progress[d], which would create an entry for
            // it.
            if (!game.valid || game.imageId != card.level->id || d < 0) continue;
            ChipProgress& p = card.progress[d];
            p.total = static_cast<int>(game.pieces.size());
            for (const store::SavedPiece& piece : game.pieces) p.placed += piece.placed ? 1 : 0;
        }
        if (card.solved.empty()) {
            card.nextDifficulty = 0;
        } else {
            // The set is ordered, so this is the highest solved index: with six difficulties,
            // solved {0, 3} suggests 4 and solved {5} suggests none.
            const int m = *card.solved.rbegin();
            card.nextDifficulty = m < lastDifficulty ? m + 1 : -1;
        }
        cards.push_back(card);
    }
    return cards;
}

ChipState chipState(const LevelCard& card, int d) {
    // Tested first, so replaying a solved difficulty shows as in progress.
    if (card.progress.count(d) != 0) return ChipState::InProgress;
    if (card.solved.count(d) != 0) return ChipState::Solved;
    if (d == card.nextDifficulty) return ChipState::Next;
    return ChipState::Plain;
}

}  // namespace ui
