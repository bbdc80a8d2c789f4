#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "core/groups.h"
#include "core/moves.h"
#include "core/puzzle.h"
#include "core/table_index.h"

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

// The grids of about 30, 110, 500 and 1000 pieces.
void Grids(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "cols"});
    for (const auto& [rows, cols] : {std::pair{5, 6}, {10, 11}, {20, 25}, {26, 39}}) {
        b->Args({rows, cols});
    }
}

// The time per unit of work: per piece of the table or of the dropped group.
benchmark::Counter perPiece(double pieces) {
    return benchmark::Counter(
        pieces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same shape of table as windowTable for any grid: a third of the board's width free on
// either side, in its units.
core::Table tableFor(const core::Puzzle& p) {
    const double w = p.boardW(), h = p.boardH(), side = w / 3;
    core::Table t;
    t.bounds = core::Area{-side, -h / 5, w + 2 * side, h * 1.4};
    t.free = {core::Area{-side, -h / 5, side * 0.9, h * 1.4},
              core::Area{w + side * 0.1, -h / 5, side * 0.9, h * 1.4}};
    t.shown = t.bounds;
    return t;
}

// A puzzle of square cells set out in scatter on its table.
core::Puzzle scattered(int rows, int cols) {
    core::Puzzle p("level1", rows, cols, static_cast<double>(cols) / rows);
    p.setOut(tableFor(p), core::BoardLayout::Scatter);
    p.applyRotationMode(core::RotationMode::Off);
    return p;
}

// Cutting and laying out a new game.
void BM_SetOut(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
    for (auto _ : state) {
        core::Puzzle p = scattered(rows, cols);
        benchmark::DoNotOptimize(p.pieces.data());
    }
    state.counters["per piece"] = perPiece(rows * cols);
}
BENCHMARK(BM_SetOut)->Apply(Grids)->Unit(benchmark::kMicrosecond);

void BM_HitTestPieces(benchmark::State& state) {
    core::Puzzle p = scattered(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const core::Area all = p.extent();
    double x = all.x;
    for (auto _ : state) {
        x = x > all.right() ? all.x : x + 0.1;
        benchmark::DoNotOptimize(p.hitTest(x, all.y + all.h / 2));
    }
    state.counters["per piece"] = perPiece(static_cast<double>(p.pieces.size()));
}
BENCHMARK(BM_HitTestPieces)->Apply(Grids);

// The same points through the table's index, as the playing screen finds the piece under the
// pointer.
void BM_HitTestIndexed(benchmark::State& state) {
    core::Puzzle p = scattered(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    core::TableIndex index;
    index.rebuild(p);
    const core::Area all = p.extent();
    double x = all.x;
    for (auto _ : state) {
        x = x > all.right() ? all.x : x + 0.1;
        benchmark::DoNotOptimize(index.hitTest(p, x, all.y + all.h / 2));
    }
    state.counters["per piece"] = perPiece(static_cast<double>(p.pieces.size()));
}
BENCHMARK(BM_HitTestIndexed)->Apply(Grids);

// Sorting every piece into the index afresh, as the game does after each move.
void BM_Reindex(benchmark::State& state) {
    core::Puzzle p = scattered(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    core::TableIndex index;
    for (auto _ : state) {
        index.rebuild(p);
        benchmark::DoNotOptimize(&index);
    }
    state.counters["per piece"] = perPiece(static_cast<double>(p.pieces.size()));
}
BENCHMARK(BM_Reindex)->Apply(Grids);

// One piece dropped on the table and taken back, through the history.
void BM_DropPieces(benchmark::State& state) {
    core::Puzzle p = scattered(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const core::Table table = tableFor(p);
    core::History history;
    const double x = table.bounds.x + 0.5, y = table.bounds.y + 0.5;
    for (auto _ : state) {
        core::apply(p, history, core::Move::drop(5, x, y), table, core::RotationMode::Off);
        core::apply(p, history, core::Move::of(core::MoveKind::Undo), table,
                    core::RotationMode::Off);
        benchmark::DoNotOptimize(p.pieces.data());
    }
    state.counters["per piece"] = perPiece(static_cast<double>(p.pieces.size()));
}
BENCHMARK(BM_DropPieces)->Apply(Grids);

// The same with the index rebuilt after either move, as the game keeps it.
void BM_DropPiecesIndexed(benchmark::State& state) {
    core::Puzzle p = scattered(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const core::Table table = tableFor(p);
    core::History history;
    core::TableIndex index;
    const double x = table.bounds.x + 0.5, y = table.bounds.y + 0.5;
    for (auto _ : state) {
        core::apply(p, history, core::Move::drop(5, x, y), table, core::RotationMode::Off);
        index.rebuild(p);
        core::apply(p, history, core::Move::of(core::MoveKind::Undo), table,
                    core::RotationMode::Off);
        index.rebuild(p);
        benchmark::DoNotOptimize(p.pieces.data());
    }
    state.counters["per piece"] = perPiece(static_cast<double>(p.pieces.size()));
}
BENCHMARK(BM_DropPiecesIndexed)->Apply(Grids);

// A joining puzzle whose loose pieces lie apart, none beside a neighbour, but for a block of
// `groupRows` x `groupCols` in the top-left corner of the picture joined into one group, left
// of the others, and the piece right of the block's top row lying in its place beside it. Its
// table holds them all where they lie.
struct JoinScene {
    core::Puzzle p;
    core::Table table;
    std::vector<int> members;
    int group = 0;
    int neighbour = 0;

    JoinScene(int rows, int cols, int groupRows, int groupCols)
        : p("level1", rows, cols, static_cast<double>(cols) / rows) {
        table = tableFor(p);
        p.setOut(table, core::BoardLayout::Scatter);
        p.applyRotationMode(core::RotationMode::Off);
        p.joining = true;
        const double ox = -cols - 2, oy = -2;
        table.bounds = core::Area{ox - 1, oy - 1, 5.0 * cols, 5.0 * rows * p.cellH()};
        for (core::Piece& piece : p.pieces) {
            piece.placed = false;
            piece.inTray = false;
            piece.group = 0;
            piece.x = 3.0 * piece.col;
            piece.y = 3.0 * piece.row * p.cellH();
        }
        for (int r = 0; r < groupRows; ++r) {
            for (int c = 0; c < groupCols; ++c) members.push_back(r * cols + c);
        }
        group = members.size() > 1 ? 1 : 0;
        for (int i : members) {
            core::Piece& piece = p.pieces[i];
            core::neighbourSpot(p, ox, oy, 0, piece.row, piece.col, piece.x, piece.y);
            piece.group = group;
        }
        neighbour = groupCols;
        core::Piece& next = p.pieces[neighbour];
        core::neighbourSpot(p, ox, oy, 0, 0, groupCols, next.x, next.y);
        p.nextGroup = 2;
        p.noteGroups();
    }

    // Takes the join apart again, in the group's size of work.
    void part() {
        for (int i : members) p.pieces[i].group = group;
        p.pieces[neighbour].group = 0;
    }
};

void GroupSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"rows", "cols", "grows", "gcols"});
    for (const auto& [rows, cols] : {std::pair{5, 6}, {10, 11}, {20, 25}, {26, 39}}) {
        b->Args({rows, cols, 1, 1});
        b->Args({rows, cols, 4, 5});
        if (cols > 20) b->Args({rows, cols, 10, 20});
    }
}

// Finding the joins of a drop: the group's own neighbours, whatever the table holds.
void BM_JoinNeighbours(benchmark::State& state) {
    JoinScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    std::vector<int> members, seam;
    for (auto _ : state) {
        members = s.members;
        seam.clear();
        if (!core::joinNeighbours(s.p, members, seam)) state.SkipWithError("nichts gefügt");
        s.part();
        benchmark::DoNotOptimize(seam.data());
    }
    state.counters["per group piece"] = perPiece(static_cast<double>(s.members.size()));
}
BENCHMARK(BM_JoinNeighbours)->Apply(GroupSizes);

// The whole drop that joins, through the history, taken back after.
void BM_DropJoin(benchmark::State& state) {
    JoinScene s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    core::History history;
    const core::Piece& first = s.p.pieces[0];
    const double x = first.x, y = first.y;
    for (auto _ : state) {
        if (!core::apply(s.p, history, core::Move::drop(0, x, y), s.table, core::RotationMode::Off)
                 .joined) {
            state.SkipWithError("nichts gefügt");
        }
        core::apply(s.p, history, core::Move::of(core::MoveKind::Undo), s.table,
                    core::RotationMode::Off);
    }
    state.counters["per group piece"] = perPiece(static_cast<double>(s.members.size()));
    state.counters["per piece"] = perPiece(static_cast<double>(s.p.pieces.size()));
}
BENCHMARK(BM_DropJoin)->Apply(GroupSizes);

}  // namespace
