#include <benchmark/benchmark.h>

#include "core/puzzle.h"

namespace {

// The hardest grid: 10 x 11 = 110 pieces.
core::Puzzle grandmaster(core::BoardLayout mode) {
    core::Puzzle p("level1", 10, 11);
    p.layout(1280, 800, 56, mode, 112);
    return p;
}

// The per-frame call when nothing changed: geometry only.
void BM_LayoutUnchanged(benchmark::State& state) {
    core::Puzzle p = grandmaster(core::BoardLayout::Scatter);
    for (auto _ : state) {
        p.layout(1280, 800, 56, core::BoardLayout::Scatter, 112);
        benchmark::DoNotOptimize(p.boardX);
    }
}
BENCHMARK(BM_LayoutUnchanged);

void BM_HitTest(benchmark::State& state) {
    core::Puzzle p = grandmaster(core::BoardLayout::Scatter);
    double x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 7.3;
        benchmark::DoNotOptimize(p.hitTest(x, 400));
    }
}
BENCHMARK(BM_HitTest);

void BM_Scatter(benchmark::State& state) {
    const auto mode = static_cast<core::BoardLayout>(state.range(0));
    core::Puzzle p = grandmaster(mode);
    for (auto _ : state) {
        p.scatter(7);
        benchmark::DoNotOptimize(p.pieces.data());
    }
}
BENCHMARK(BM_Scatter)
    ->Arg(static_cast<int>(core::BoardLayout::Scatter))
    ->Arg(static_cast<int>(core::BoardLayout::Tray));

}  // namespace
