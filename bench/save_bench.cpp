// What one autosave costs the frame that asks for it, in a scratch data directory. Run it with
// LD_PRELOAD=<build>/bench/libslow_fsync.so to see it on a slow disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/puzzle.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/settings.h"

namespace {

// Where a 1920 x 1080 window at 100 % shows the board of a 10 x 11 game of "level1", and the
// table around it, in its units.
const store::BoardPlace kBoard{384, 200, 1152.0 / 11};

core::Table tableOf(const core::Puzzle& p) {
    const double w = p.boardW(), h = p.boardH();
    core::Table t;
    t.bounds = core::Area{-3.6, -1.0, w + 6.0, h + 1.6};
    t.free = {core::Area{-3.4, -0.8, 3.0, h + 1.6}, core::Area{w + 0.4, -0.8, 3.0, h + 1.6}};
    t.shown = core::Area{-3.7, -1.9, w + 7.4, h + 2.8};
    return t;
}

void BM_SavePuzzle(benchmark::State& state) {
    char dir[] = "/tmp/vostrel-bench-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch directory");
        return;
    }
    setenv("XDG_DATA_HOME", dir, 1);
    store::init();
    core::Puzzle p("level1", 10, 11);
    p.setOut(tableOf(p), store::BoardLayout::Scatter);
    store::SavedPuzzle saved = store::snapshotOf(p, kBoard, true);
    for (auto _ : state) {
        ++saved.elapsedMs;
        store::savePuzzle(saved);
    }
    store::flush();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SavePuzzle)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
