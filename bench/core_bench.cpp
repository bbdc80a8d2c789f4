#include <benchmark/benchmark.h>

#include "core/moves.h"
#include "core/puzzle.h"

namespace {

// A table of 1280 x 800 at 100 % for the hardest grid, in its units: the board of 11 x 7.33
// with room beside it on either side.
core::Table windowTable() {
    core::Table t;
    t.bounds = core::Area{-3.6, -1.6, 18.6, 9.2};
    t.free = {core::Area{-3.4, -1.4, 2.9, 10.2}, core::Area{11.5, -1.4, 2.9, 10.2}};
    t.shown = core::Area{-3.7, -2.4, 18.4, 11.5};
    return t;
}

// The hardest grid: 10 x 11 = 110 pieces.
core::Puzzle grandmaster(core::BoardLayout mode) {
    core::Puzzle p("level1", 10, 11);
    p.setOut(windowTable(), mode);
    return p;
}

// The per-frame call when nothing changed: the pieces kept on the table.
void BM_RearrangeUnchanged(benchmark::State& state) {
    core::Puzzle p = grandmaster(core::BoardLayout::Scatter);
    const core::Table table = windowTable();
    for (auto _ : state) {
        p.rearrange(table, core::BoardLayout::Scatter, false);
        benchmark::DoNotOptimize(p.pieces.data());
    }
}
BENCHMARK(BM_RearrangeUnchanged);

void BM_HitTest(benchmark::State& state) {
    core::Puzzle p = grandmaster(core::BoardLayout::Scatter);
    const core::Area all = p.extent();
    double x = all.x;
    for (auto _ : state) {
        x = x > all.right() ? all.x : x + 0.1;
        benchmark::DoNotOptimize(p.hitTest(x, all.y + all.h / 2));
    }
}
BENCHMARK(BM_HitTest);

void BM_Scatter(benchmark::State& state) {
    const auto mode = static_cast<core::BoardLayout>(state.range(0));
    core::Puzzle p = grandmaster(mode);
    const core::Table table = windowTable();
    for (auto _ : state) {
        p.scatter(7, table);
        benchmark::DoNotOptimize(p.pieces.data());
    }
}
BENCHMARK(BM_Scatter)
    ->Arg(static_cast<int>(core::BoardLayout::Scatter))
    ->Arg(static_cast<int>(core::BoardLayout::Tray));

// One drop kept in the history and taken back: what a move costs on the hardest grid.
void BM_DropAndUndo(benchmark::State& state) {
    core::Puzzle p = grandmaster(core::BoardLayout::Scatter);
    const core::Table table = windowTable();
    core::History history;
    for (auto _ : state) {
        core::apply(p, history, core::Move::drop(5, -2, 3), table, core::RotationMode::Off);
        core::apply(p, history, core::Move::of(core::MoveKind::Undo), table,
                    core::RotationMode::Off);
        benchmark::DoNotOptimize(p.pieces.data());
    }
}
BENCHMARK(BM_DropAndUndo);

}  // namespace
