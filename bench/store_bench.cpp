/*
 * Times the stages a save goes through, to JSON text, back from it, sealed and opened, and then
 * whole saves of a large game. The stage benchmarks share one set of data, built on first use and
 * only read afterwards, so their figures describe the same content. The whole-save benchmarks make
 * their own game instead and use the real store: the data directory is set before the store
 * starts, and the store is flushed before timing begins and again before the directory is deleted.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_table.h"
#include "core/puzzle.h"
#include "js/json.h"
#include "store/records.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/saves_json.h"
#include "store/sealed.h"
#include "store/settings.h"

namespace {

using bench::kBoard;
using bench::tableOf;

// A full "saves.dat": a 110-piece game in progress and the 200 solve records the list keeps.
struct FullSaves {
    store::SavedPuzzle current;
    std::vector<store::SolveEntry> solves;

    // Times and ids are fixed numbers, not read from the clock, so that runs can be compared.
    FullSaves() {
        core::Puzzle p("level1", 10, 11);
        p.setOut(tableOf(p), store::BoardLayout::Scatter);
        current = store::snapshotOf(p, kBoard, true);
        current.valid = true;
        current.elapsedMs = 754321;
        current.savedAt = 1700000000000;
        // Each record is a day later than the one before, so ids differ. Record 41, for example,
        // is level2 with 10 rows, 11 columns and 110594 ms.
        for (int i = 0; i < 200; ++i) {
            store::SolveEntry e;
            e.solvedAt = 1700000000000 + 86400000LL * i;
            e.id = std::to_string(e.solvedAt) + "_" + std::to_string(i);
            e.imageId = "level" + std::to_string(1 + i % 40);
            e.rows = 5 + i % 6;
            e.cols = e.rows + 1;
            e.elapsedMs = 60000 + 1234LL * i;
            solves.push_back(e);
        }
    }

    // Serialises afresh at each call, so the benchmarks call it outside their timed loops.
    std::string text() const { return store::savesToJson(current, solves).dump(); }
};

// Built by the first caller and kept until the program ends. Callers fetch it before their loop,
// which keeps the building out of the timing.
const FullSaves& fullSaves() {
    static const FullSaves f;
    return f;
}

void BM_SavesToJsonDump(benchmark::State& state) {
    const FullSaves& f = fullSaves();
    for (auto _ : state) {
        std::string text = store::savesToJson(f.current, f.solves).dump();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.text().size()));
}
BENCHMARK(BM_SavesToJsonDump);

void BM_SavesParseApply(benchmark::State& state) {
    const std::string text = fullSaves().text();
    for (auto _ : state) {
        const js::Value doc = js::parse(text);
        // New targets in each pass, so no pass starts with records left by the one before; making
        // and freeing them is part of the time.
        store::SavedPuzzle current;
        std::vector<store::SolveEntry> solves;
        store::applySavesJson(doc, current, solves);
        benchmark::DoNotOptimize(solves.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavesParseApply);

void BM_SavesSeal(benchmark::State& state) {
    const std::string text = fullSaves().text();
    for (auto _ : state) {
        std::string sealed = platform::saveEncrypt(text);
        benchmark::DoNotOptimize(sealed.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavesSeal);

void BM_SavesOpen(benchmark::State& state) {
    const std::string text = fullSaves().text();
    const std::string sealed = platform::saveEncrypt(text);
    std::string plain;
    for (auto _ : state) {
        // Zero means opened. Any other result marks the benchmark as failed, so that a refused
        // text is not reported as a quick opening.
        if (platform::saveDecrypt(sealed, &plain) != 0) state.SkipWithError("not opened");
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SavesOpen);

// What one autosave costs before the file is written: snapshot, JSON text and seal.
void BM_AutosaveBytes(benchmark::State& state) {
    core::Puzzle p("level1", 10, 11);
    p.setOut(tableOf(p), store::BoardLayout::Scatter);
    const FullSaves& f = fullSaves();
    for (auto _ : state) {
        // The snapshot is taken inside the loop because it is part of the cost; only the solve
        // records come from the shared data.
        store::SavedPuzzle current = store::snapshotOf(p, kBoard, true);
        current.valid = true;
        std::string sealed = platform::saveEncrypt(store::savesToJson(current, f.solves).dump());
        benchmark::DoNotOptimize(sealed.data());
    }
}
BENCHMARK(BM_AutosaveBytes);

// What a save after a drop costs the frame at the largest grid: a 1000-piece game while 49
// other games of that size are stored, in a scratch data directory. The writing itself runs on
// the store's writer thread. `switching` saves two games in turn, so each save also moves the
// game it replaces as current into a file of its own.
void saveBigPuzzle(benchmark::State& state, bool switching) {
    char dir[] = "/tmp/vostrel-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // The 1 replaces a value already set, and the store starts only after this, so that it works
    // in the scratch directory.
    setenv("XDG_DATA_HOME", dir, 1);
    store::init();
    core::Puzzle p("level1", 26, 39);
    p.setOut(tableOf(p), store::BoardLayout::Scatter);
    const store::BoardPlace board{384, 200, 1152.0 / 39};
    store::SavedPuzzle games[2] = {store::snapshotOf(p, board, true),
                                   store::snapshotOf(p, board, true)};
    // Stores copies as level2 to level50. The game under level1 is not saved until the timed loop.
    for (int i = 0; i < 49; ++i) {
        store::SavedPuzzle other = games[0];
        other.imageId = "level" + std::to_string(2 + i);
        store::savePuzzle(other);
    }
    // The second game takes an id already stored, so switching goes back and forth between level1
    // and level2.
    games[1].imageId = "level2";
    // Waits for the writes of the setup, which would otherwise run on into the timed part.
    store::flush();
    int turn = 0;
    for (auto _ : state) {
        // With switching the turns pick games 0, 1, 0, 1; without it game 0 is saved each time.
        store::SavedPuzzle& saved = games[switching ? turn++ % 2 : 0];
        // Makes each save differ from the last one of the same game.
        ++saved.elapsedMs;
        store::savePuzzle(saved);
    }
    // The writer thread must be done before its directory is removed.
    store::flush();
    std::filesystem::remove_all(dir);
}

void BM_SaveBigPuzzle(benchmark::State& state) {
    saveBigPuzzle(state, false);
}
// Real time also counts what the calling thread spends waiting, which its processor time would
// leave out.
BENCHMARK(BM_SaveBigPuzzle)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveBigPuzzleSwitching(benchmark::State& state) {
    saveBigPuzzle(state, true);
}
BENCHMARK(BM_SaveBigPuzzleSwitching)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
