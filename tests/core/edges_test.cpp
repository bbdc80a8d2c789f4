/*
 * Checks the seeded random generator, the grid of piece edges drawn from it and the cairo outline
 * built from one piece's edges. The generator is held against fixed reference values. The grid
 * tests run a second generator from the same seed and compare draws and end states, which fixes
 * the number of draws and, in one test, their order. The outline tests build a path and read back
 * its extents, its segments and which points it fills.
 */
#include "core/edges.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Reference outputs of the usual JavaScript formulation,
//   a = a + 0x6D2B79F5 | 0; t = Math.imul(a ^ a >>> 15, 1 | a);
//   t = t + Math.imul(t ^ t >>> 7, 61 | t) ^ t; ((t ^ t >>> 14) >>> 0) / 4294967296
// computed with node and multiplied by 2^32.
struct Reference {
    uint32_t seed;
    uint32_t out[6];
};

constexpr Reference kReference[] = {
    {0u, {1144304738u, 1416247u, 958946056u, 627933444u, 2007157716u, 2340967985u}},
    {1u, {2693262067u, 11749833u, 2265367787u, 4213581821u, 4159151403u, 1207330352u}},
    {42u, {2581720956u, 1925393290u, 3661312704u, 2876485805u, 750819978u, 2261697747u}},
    {123456789u, {1107202814u, 4169434471u, 3372958138u, 885470128u, 1301683845u, 3208624240u}},
    {4294967295u, {3850105811u, 813802916u, 3073704848u, 4054706436u, 3630262831u, 2315588663u}},
    {2654435769u, {1541420728u, 454851044u, 2900350524u, 3942498910u, 436270539u, 1292797714u}},
};

TEST(Mulberry32, MatchesReferenceValueForValue) {
    for (const Reference& ref : kReference) {
        // Two generators, because nextU32() and next() each use up a draw; one alone would get out
        // of step with the table.
        core::Mulberry32 raw(ref.seed);
        core::Mulberry32 unit(ref.seed);
        for (uint32_t expected : ref.out) {
            EXPECT_EQ(raw.nextU32(), expected) << "seed " << ref.seed;
            // Exact comparison works here: a double holds every 32-bit value, and dividing by 2^32
            // changes only its exponent.
            EXPECT_EQ(unit.next(), expected / 4294967296.0) << "seed " << ref.seed;
        }
    }
}

TEST(Mulberry32, EdgeDrawFollowsTheHalfway) {
    for (const Reference& ref : kReference) {
        core::Mulberry32 rng(ref.seed);
        // For seed 0 the first value, 1144304738, lies below 2147483648 and gives 1; for seed 1 it
        // is 2693262067 and gives -1.
        for (uint32_t expected : ref.out) EXPECT_EQ(rng.edge(), expected < 0x80000000u ? 1 : -1);
    }
}

// Gives the state to expect after a number of draws, so a test can tell how many were made without
// seeing them.
uint32_t stateAfter(uint32_t seed, int draws) {
    core::Mulberry32 rng(seed);
    for (int i = 0; i < draws; ++i) rng.nextU32();
    return rng.state();
}

TEST(GenerateEdges, FiveBySixDrawsHorizontalLinesFirst) {
    const uint32_t seed = 163936410u;  // hash of "level1_5_6"
    core::Mulberry32 rng(seed);
    auto grid = core::generateEdges(5, 6, rng);
    // One draw for each inner side: 4 lines of 6 between the rows and 5 rows of 5 between the
    // columns, 24 + 25 = 49.
    EXPECT_EQ(rng.state(), stateAfter(seed, 49));

    core::Mulberry32 ref(seed);
    for (int i = 1; i < 5; ++i) {
        for (int c = 0; c < 6; ++c) {
            int v = ref.edge();
            // The upper piece gets the drawn value and the lower one its negative, so a knob
            // always meets a hole.
            EXPECT_EQ(grid[i - 1][c].bottom, v) << i << "," << c;
            EXPECT_EQ(grid[i][c].top, -v) << i << "," << c;
        }
    }
    // The first 24 draws are used up; the sides between columns continue the same sequence, row by
    // row.
    EXPECT_EQ(ref.state(), stateAfter(seed, 24));
    for (int r = 0; r < 5; ++r) {
        for (int c = 1; c < 6; ++c) {
            int v = ref.edge();
            EXPECT_EQ(grid[r][c - 1].right, v) << r << "," << c;
            EXPECT_EQ(grid[r][c].left, -v) << r << "," << c;
        }
    }
}

TEST(GenerateEdges, SingleCellIsFlatAndDrawsNothing) {
    core::Mulberry32 rng(99);
    auto grid = core::generateEdges(1, 1, rng);
    EXPECT_EQ(rng.state(), 99u);
    ASSERT_EQ(grid.size(), 1u);
    ASSERT_EQ(grid[0].size(), 1u);
    const core::PieceEdges& e = grid[0][0];
    // The bitwise or is zero only if all four sides are.
    EXPECT_EQ(e.top | e.right | e.bottom | e.left, 0);
}

TEST(GenerateEdges, InvariantsForEveryGridUpToTwelve) {
    for (int rows = 1; rows <= 12; ++rows) {
        for (int cols = 1; cols <= 12; ++cols) {
            // Differs for every grid, as cols stays below 1000: 3 x 7 uses 3007.
            const uint32_t seed = 1000u * rows + cols;
            core::Mulberry32 rng(seed);
            auto grid = core::generateEdges(rows, cols, rng);
            // For 3 x 4 this is 2 * 4 + 3 * 3 = 17 draws.
            ASSERT_EQ(rng.state(), stateAfter(seed, (rows - 1) * cols + rows * (cols - 1)));
            ASSERT_EQ(static_cast<int>(grid.size()), rows);
            for (int r = 0; r < rows; ++r) {
                ASSERT_EQ(static_cast<int>(grid[r].size()), cols);
                for (int c = 0; c < cols; ++c) {
                    const core::PieceEdges& e = grid[r][c];
                    SCOPED_TRACE(testing::Message()
                                 << rows << "x" << cols << " at " << r << "," << c);
                    // Comparing two truths checks both ways: a side on the rim is flat, and a side
                    // within the grid is not.
                    EXPECT_EQ(e.top == 0, r == 0);
                    EXPECT_EQ(e.bottom == 0, r == rows - 1);
                    EXPECT_EQ(e.left == 0, c == 0);
                    EXPECT_EQ(e.right == 0, c == cols - 1);
                    for (int v : {e.top, e.right, e.bottom, e.left}) EXPECT_TRUE(v >= -1 && v <= 1);
                    // Looking only down and right meets each shared side once and stays inside the
                    // grid.
                    if (r + 1 < rows) {
                        EXPECT_EQ(e.bottom, -grid[r + 1][c].top);
                    }
                    if (c + 1 < cols) {
                        EXPECT_EQ(e.right, -grid[r][c + 1].left);
                    }
                }
            }
        }
    }
}

TEST(GenerateEdges, SameSeedSameGridOtherSeedOtherGrid) {
    auto a = core::generateEdges(7, 8, 12345u);
    auto b = core::generateEdges(7, 8, 12345u);
    auto c = core::generateEdges(7, 8, 12346u);
    // Walks the sizes of x, so y must be at least as large.
    auto same = [](const auto& x, const auto& y) {
        for (size_t r = 0; r < x.size(); ++r) {
            for (size_t k = 0; k < x[r].size(); ++k) {
                const core::PieceEdges& p = x[r][k];
                const core::PieceEdges& q = y[r][k];
                if (p.top != q.top || p.right != q.right || p.bottom != q.bottom ||
                    p.left != q.left)
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(same(a, c));
}

// A cairo context on a small image surface, enough to build and inspect paths.
struct Canvas {
    // Must stay declared before `cr`, which is created from it.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4), cairo_surface_destroy};
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr{cairo_create(surface.get()),
                                                          cairo_destroy};
};

struct Extents {
    double x1, y1, x2, y2;
};

// The extents depend on the path alone, not on the surface, so 4 x 4 pixels are enough for
// outlines far larger.
Extents pathExtents(cairo_t* cr) {
    Extents e;
    cairo_path_extents(cr, &e.x1, &e.y1, &e.x2, &e.y2);
    return e;
}

// The cell spans 20 to 120 across and 20 to 100 down, which leaves kP around it for the knobs.
constexpr double kW = 100, kH = 80, kP = 20;

TEST(PiecePath, FlatPieceIsTheCellRectangle) {
    Canvas c;
    cairo_move_to(c.cr.get(), -50, -50);  // replaced, not extended
    core::buildPiecePath(c.cr.get(), kW, kH, kP, core::PieceEdges{});
    Extents e = pathExtents(c.cr.get());
    EXPECT_DOUBLE_EQ(e.x1, kP);
    EXPECT_DOUBLE_EQ(e.y1, kP);
    EXPECT_DOUBLE_EQ(e.x2, kP + kW);
    EXPECT_DOUBLE_EQ(e.y2, kP + kH);

    // Only the four corners, joined by straight lines, and one close.
    std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(cairo_copy_path(c.cr.get()),
                                                                      cairo_path_destroy);
    int closes = 0;
    // An element is a header followed by its points, and the header's length counts both, so this
    // steps to the next header.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t& head = path->data[i];
        ASSERT_NE(head.header.type, CAIRO_PATH_CURVE_TO);
        // A close has no points, so it must be skipped before the next entry is read as one. The
        // move that cairo adds after a close goes to the path's start, which is a corner too.
        if (head.header.type == CAIRO_PATH_CLOSE_PATH) {
            ++closes;
            continue;
        }
        const auto& pt = path->data[i + 1].point;
        EXPECT_TRUE(pt.x == kP || pt.x == kP + kW) << pt.x;
        EXPECT_TRUE(pt.y == kP || pt.y == kP + kH) << pt.y;
    }
    EXPECT_EQ(closes, 1);
}

// Which way each side's knob reaches, and the point at its tip and just inside the neck.
struct SideCase {
    core::PieceEdges edges;
    double tipX, tipY;      // expected knob tip
    double probeX, probeY;  // halfway between cell side and tip
    // True for a knob, which adds area outside the cell; false for a hole, which takes it away
    // inside.
    bool probeFilled;
    Extents extents;
};

TEST(PiecePath, KnobTipsWhereTheTablePutsThem) {
    // d is 18, so a knob on top has its tip at y = 2 and a hole there reaches down to y = 38.
    const double x = kP + kW, y = kP + kH, d = 0.9 * kP;
    // Edges are given as top, right, bottom, left. A knob widens the extents by d on its side,
    // while a hole leaves them at the cell. The last case has knobs all round and takes its tip
    // from the top and its probe from the right.
    const SideCase cases[] = {
        {{1, 0, 0, 0}, kP + 0.5 * kW, kP - d, kP + 0.5 * kW, kP - d / 2, true, {kP, kP - d, x, y}},
        {{-1, 0, 0, 0}, kP + 0.5 * kW, kP + d, kP + 0.5 * kW, kP + d / 2, false, {kP, kP, x, y}},
        {{0, 1, 0, 0}, x + d, kP + 0.5 * kH, x + d / 2, kP + 0.5 * kH, true, {kP, kP, x + d, y}},
        {{0, -1, 0, 0}, x - d, kP + 0.5 * kH, x - d / 2, kP + 0.5 * kH, false, {kP, kP, x, y}},
        {{0, 0, 1, 0}, x - 0.5 * kW, y + d, x - 0.5 * kW, y + d / 2, true, {kP, kP, x, y + d}},
        {{0, 0, -1, 0}, x - 0.5 * kW, y - d, x - 0.5 * kW, y - d / 2, false, {kP, kP, x, y}},
        {{0, 0, 0, 1}, kP - d, y - 0.5 * kH, kP - d / 2, y - 0.5 * kH, true, {kP - d, kP, x, y}},
        {{0, 0, 0, -1}, kP + d, y - 0.5 * kH, kP + d / 2, y - 0.5 * kH, false, {kP, kP, x, y}},
        {{1, 1, 1, 1},
         kP + 0.5 * kW,
         kP - d,
         x + d / 2,
         kP + 0.5 * kH,
         true,
         {kP - d, kP - d, x + d, y + d}},
    };
    for (const SideCase& sc : cases) {
        SCOPED_TRACE(testing::Message()
                     << sc.edges.top << sc.edges.right << sc.edges.bottom << sc.edges.left);
        Canvas c;
        core::buildPiecePath(c.cr.get(), kW, kH, kP, sc.edges);
        Extents e = pathExtents(c.cr.get());
        EXPECT_NEAR(e.x1, sc.extents.x1, 1e-3);
        EXPECT_NEAR(e.y1, sc.extents.y1, 1e-3);
        EXPECT_NEAR(e.x2, sc.extents.x2, 1e-3);
        EXPECT_NEAR(e.y2, sc.extents.y2, 1e-3);
        // cairo returns an int, which is made a bool before it is compared.
        EXPECT_EQ(static_cast<bool>(cairo_in_fill(c.cr.get(), sc.probeX, sc.probeY)),
                  sc.probeFilled);

        std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path(
            cairo_copy_path(c.cr.get()), cairo_path_destroy);
        bool tipFound = false;
        for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
            if (path->data[i].header.type != CAIRO_PATH_CURVE_TO) continue;
            // A curve's header is followed by two control points and then its end point. The tip
            // has to be such an end point, not merely lie somewhere on the curve.
            const auto& end = path->data[i + 3].point;
            if (std::abs(end.x - sc.tipX) < 1e-9 && std::abs(end.y - sc.tipY) < 1e-9)
                tipFound = true;
        }
        EXPECT_TRUE(tipFound);
    }
}

TEST(PiecePath, KnobHeadWiderThanNeck) {
    Canvas c;
    core::buildPiecePath(c.cr.get(), kW, kH, kP, core::PieceEdges{1, 0, 0, 0});
    // Both probes share x = 51. At y = 19, close to the cell, that is outside the outline; at y =
    // 11, level with the head, it is inside.
    const double headY = kP - 0.45 * kP;
    // Beside the neck, just outside it, but under the head's overhang.
    EXPECT_FALSE(cairo_in_fill(c.cr.get(), kP + 0.31 * kW, kP - 0.05 * kP));
    EXPECT_TRUE(cairo_in_fill(c.cr.get(), kP + 0.31 * kW, headY));
}

}  // namespace
