#include "store/saves.h"

#include <cmath>
#include <cstdio>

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

void writeSaves() {
    st().savesFile.save(savesToJson(st().current, st().solves).dump());
}

}  // namespace

void readSaves() {
    const js::Value doc = st().savesFile.load();
    if (doc.type == js::Type::Object) applySavesJson(doc, st().current, st().solves);
}

void savePuzzle(const SavedPuzzle& p) {
    State& s = st();
    s.current = p;
    makeFinite(s.current);
    s.current.valid = true;
    s.current.savedAt = nowMs();
    writeSaves();
}

void clearPuzzle() {
    st().current = SavedPuzzle();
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
