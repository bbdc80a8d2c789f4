#include "store/saves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "store/game_files.h"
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

// The files of the games other than the current one, most recent first.
std::vector<std::string> otherFileNames() {
    std::vector<std::string> names;
    for (const SavedPuzzle& g : st().others)
        names.push_back(gameFileName(g.imageId, g.rows, g.cols));
    return names;
}

// Makes the current game the first of the others, ahead of the game about to be placed.
void demoteCurrent() {
    State& s = st();
    if (!s.current.valid) return;
    s.others.insert(s.others.begin(), std::move(s.current));
    s.current = SavedPuzzle();
}

// The first of the others becomes the current game.
void promoteFirst() {
    State& s = st();
    if (s.others.empty()) return;
    s.current = std::move(s.others.front());
    s.others.erase(s.others.begin());
}

// Forgets the stored game of that level and grid; no other game takes the current one's place.
void forgetGame(const std::string& imageId, int rows, int cols) {
    State& s = st();
    if (sameGame(s.current, imageId, rows, cols)) s.current = SavedPuzzle();
    s.others.erase(
        std::remove_if(s.others.begin(), s.others.end(),
                       [&](const SavedPuzzle& g) { return sameGame(g, imageId, rows, cols); }),
        s.others.end());
}

}  // namespace

void writeSaves() {
    State& s = st();
    GameFiles& files = s.gameFiles;
    // Shared by the two steps of the one write, which run on the writer's thread in turn.
    auto listed = std::make_shared<std::vector<std::string>>();
    s.savesFile.save(
        [&files, listed, upTo = files.staged(), current = s.current, others = otherFileNames(),
         solves = s.solves, photos = s.ownPhotos] {
            *listed = files.write(others, upTo);
            return savesIndexToJson(current, solves, *listed, photos).dump();
        },
        [&files, listed] { files.sweep(*listed); });
}

void readSaves() {
    State& s = st();
    const js::Value doc = s.savesFile.load();
    if (doc.type != js::Type::Object) return;
    applySavesJson(doc, s.current, s.solves);
    // An older build's file holds the other games themselves; they get files of their own.
    applyOtherPuzzlesJson(doc, s.others);
    s.gameFiles.load(otherPuzzleFilesFromJson(doc), s.others);
    applyOwnPhotosJson(doc, s.ownPhotos);
    keepGames(allGames());
    if (s.gameFiles.stageUnwritten(s.others)) writeSaves();
}

// Only the games that move among the others are copied, so the cost stays that of one game
// however many are stored.
void savePuzzle(const SavedPuzzle& p) {
    SavedPuzzle game = p;
    makeFinite(game);
    game.valid = true;
    game.savedAt = nowMs();
    State& s = st();
    forgetGame(game.imageId, game.rows, game.cols);
    // The game it replaces as current goes among the others, and so into a file of its own.
    if (s.current.valid) s.gameFiles.stage(s.current);
    demoteCurrent();
    // Ahead of any game stamped in the same millisecond, so the one saved last is current.
    const auto at = std::find_if(s.others.begin(), s.others.end(),
                                 [&](const SavedPuzzle& g) { return g.savedAt <= game.savedAt; });
    if (at != s.others.begin()) s.gameFiles.stage(game);
    s.others.insert(at, std::move(game));
    promoteFirst();
    if (s.others.size() > kMaxSavedPuzzles - 1) s.others.resize(kMaxSavedPuzzles - 1);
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
    forgetGame(imageId, rows, cols);
    if (!st().current.valid) promoteFirst();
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
