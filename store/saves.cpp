#include "store/saves.h"

#include <cstdio>

#include "store/saves_json.h"
#include "store/state.h"

namespace store {
namespace {

constexpr size_t kMaxSolves = 200;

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
