#include "store/saves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "store/own_photos_json.h"
#include "store/saves_json.h"
#include "store/state.h"

namespace store {
namespace {

constexpr size_t kMaxSolves = 200;

// A number that is not finite has no stored form. 0 is what a missing one reads back as; a
// board of size 0 never matches, so the pieces are laid out afresh, and a piece at 0 is put
// back within the table when the game is restored.
void makeFinite(double& v) {
    if (!std::isfinite(v)) v = 0;
}

void makeFinite(SavedPuzzle& p) {
    for (double* v : {&p.boardW, &p.boardH, &p.boardX, &p.boardY}) makeFinite(*v);
    for (SavedPiece& piece : p.pieces) {
        makeFinite(piece.x);
        makeFinite(piece.y);
    }
}

bool sameGame(const SavedPuzzle& p, const std::string& imageId, int rows, int cols) {
    return p.valid && p.imageId == imageId && p.rows == rows && p.cols == cols;
}

// All games in progress, the most recent first.
std::vector<SavedPuzzle> allGames() {
    const State& s = st();
    std::vector<SavedPuzzle> games;
    if (s.current.valid) games.push_back(s.current);
    games.insert(games.end(), s.others.begin(), s.others.end());
    return games;
}

// Keeps one game per level and grid, the most recently saved first (the earlier of two saved at
// the same time), at most kMaxSavedPuzzles; the first is the current game.
void keepGames(std::vector<SavedPuzzle> games) {
    std::stable_sort(games.begin(), games.end(), [](const SavedPuzzle& a, const SavedPuzzle& b) {
        return a.savedAt > b.savedAt;
    });
    std::vector<SavedPuzzle> kept;
    for (SavedPuzzle& g : games) {
        const bool seen = std::any_of(kept.begin(), kept.end(), [&](const SavedPuzzle& k) {
            return sameGame(k, g.imageId, g.rows, g.cols);
        });
        if (!seen && kept.size() < kMaxSavedPuzzles) kept.push_back(std::move(g));
    }
    State& s = st();
    s.current = kept.empty() ? SavedPuzzle() : std::move(kept.front());
    s.others.assign(std::make_move_iterator(kept.begin() + (kept.empty() ? 0 : 1)),
                    std::make_move_iterator(kept.end()));
}

}  // namespace

void writeSaves() {
    State& s = st();
    s.savesFile.save(savesToJson(s.current, s.solves, s.others, s.ownPhotos).dump());
}

void readSaves() {
    const js::Value doc = st().savesFile.load();
    if (doc.type != js::Type::Object) return;
    applySavesJson(doc, st().current, st().solves);
    applyOtherPuzzlesJson(doc, st().others);
    applyOwnPhotosJson(doc, st().ownPhotos);
    keepGames(allGames());
}

void savePuzzle(const SavedPuzzle& p) {
    SavedPuzzle game = p;
    makeFinite(game);
    game.valid = true;
    game.savedAt = nowMs();
    std::vector<SavedPuzzle> games = allGames();
    // Ahead of any game stamped in the same millisecond, so the one saved last is current.
    games.insert(games.begin(), std::move(game));
    keepGames(std::move(games));
    writeSaves();
}

const SavedPuzzle& savedPuzzle(const std::string& imageId, int rows, int cols) {
    static const SavedPuzzle none;
    const State& s = st();
    if (sameGame(s.current, imageId, rows, cols)) return s.current;
    for (const SavedPuzzle& g : s.others) {
        if (sameGame(g, imageId, rows, cols)) return g;
    }
    return none;
}

std::vector<SavedPuzzle> savedPuzzles() {
    return allGames();
}

void removePuzzle(const std::string& imageId, int rows, int cols) {
    std::vector<SavedPuzzle> games = allGames();
    games.erase(
        std::remove_if(games.begin(), games.end(),
                       [&](const SavedPuzzle& g) { return sameGame(g, imageId, rows, cols); }),
        games.end());
    keepGames(std::move(games));
    writeSaves();
}

void clearPuzzle() {
    st().current = SavedPuzzle();
    st().others.clear();
    writeSaves();
}

void recordSolve(const std::string& imageId, int rows, int cols, int64_t elapsedMs) {
    State& s = st();
    const int64_t now = nowMs();
    char id[48];
    std::snprintf(id, sizeof id, "%lld_%d", static_cast<long long>(now),
                  static_cast<int>(s.solves.size()));
    SolveEntry e;
    e.id = id;
    e.imageId = imageId;
    e.rows = rows;
    e.cols = cols;
    e.elapsedMs = elapsedMs;
    e.solvedAt = now;
    s.solves.insert(s.solves.begin(), std::move(e));
    if (s.solves.size() > kMaxSolves) s.solves.resize(kMaxSolves);
    writeSaves();
}

void clearSolves() {
    st().solves.clear();
    writeSaves();
}

}  // namespace store
