// What one autosave costs the frame that asks for it, in a scratch data directory. Run it with
// LD_PRELOAD=<build>/bench/libslow_fsync.so to see it on a slow disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/bench_table.h"
#include "core/puzzle.h"
#include "store/saved_puzzle.h"
#include "store/saves.h"
#include "store/settings.h"

namespace {

using bench::kBoard;
using bench::tableOf;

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
