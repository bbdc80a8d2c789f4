/*
 * Exercises the swarm of jigsaw pieces that drifts behind the screens, from its plain model up to
 * the drawn frame. Most tests drive ui::floating directly: stepSwarm fills a swarm, moves it and
 * brings strays back, spawnFromEdge places one piece, and collidePieces bounces pairs. The paint
 * tests then read pixels from an off-screen Frame, and the last test runs the whole update through
 * the GPU layer and counts draw calls. A piece's x and y are the corner of a 130-pixel box, so its
 * centre lies 65 further in. Placement and spin kicks vary from run to run, so those tests check
 * ranges over many tries instead of exact values.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "tests/support/frame.h"
#include "ui/floating_pieces.h"
#include "ui/floating_pieces_model.h"
#include "ui/gpu.h"

namespace {

using ui::floating::BgPiece;

// The expected counts fit one piece per 80000 square pixels, held between 18 and 80: 1920 x 1080
// gives 25.92, so 26, while 1280 x 800 gives 12.8 and is raised to 18. The 590 x 12000 case would
// reach 88 by area but must stop at 40, so a long, narrow window has a lower ceiling.
TEST(FloatingPieces, CountFollowsTheWindowSize) {
    const struct {
        double w, h;
        int count;
    } cases[] = {
        {1280, 800, 18}, {2560, 1440, 46}, {3840, 2160, 80}, {500, 900, 18},
        {900, 500, 18},  {1920, 1080, 26}, {590, 12000, 40}, {7680, 4320, 80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::floating::swarmSize(c.w, c.h), c.count) << c.w << "x" << c.h;
        ui::floating::Swarm swarm;
        // A step with no time still fills an empty swarm, which lets the tests look at the
        // starting positions before anything has moved.
        ui::floating::stepSwarm(swarm, 40, c.w, c.h, 0);
        EXPECT_EQ(swarm.pieces.size(), static_cast<size_t>(c.count));
    }
}

// Pieces have to drift into view rather than pop up in it. Of the image and cell, the bounds allow
// four photos cut into 5 rows and 6 columns.
TEST(FloatingPieces, NewSwarmStartsOutsideTheWindow) {
    ui::floating::Swarm swarm;
    ui::floating::stepSwarm(swarm, 40, 1280, 800, 0);
    for (const BgPiece& p : swarm.pieces) {
        const double cx = p.x + 65, cy = p.y + 65;
        EXPECT_TRUE(cx < 0 || cx > 1280 || cy < 0 || cy > 800) << cx << "," << cy;
        EXPECT_GE(p.image, 0);
        EXPECT_LT(p.image, 4);
        EXPECT_LT(p.row, 5);
        EXPECT_LT(p.col, 6);
        // Each side is a tab or a hole, never the flat side of a border piece.
        for (const int e : {p.edges.top, p.edges.right, p.edges.bottom, p.edges.left}) {
            EXPECT_TRUE(e == 1 || e == -1);
        }
    }
}

// The number of levels caps the choice of photo: with 2 levels the index is 0 or 1. The 3840 x
// 2160 window gives 80 pieces, which is plenty of chances for index 1 to turn up.
TEST(FloatingPieces, FewLevelsLimitTheImages) {
    ui::floating::Swarm swarm;
    ui::floating::stepSwarm(swarm, 2, 3840, 2160, 0);
    bool second = false;
    for (const BgPiece& p : swarm.pieces) {
        EXPECT_LT(p.image, 2);
        second = second || p.image == 1;
    }
    EXPECT_TRUE(second);
    swarm.pieces.clear();
    // With no levels at all the index must still be 0, not negative or the result of a remainder
    // by zero.
    ui::floating::stepSwarm(swarm, 0, 3840, 2160, 0);
    for (const BgPiece& p : swarm.pieces) EXPECT_EQ(p.image, 0);
}

// The branch is chosen by where the piece landed. Left and right are tested first, which is
// unambiguous because a piece from the top or bottom is not expected beyond the sides. Towards the
// window the speed is 30 to 90; along the edge it is at most 30 either way, so the inward part is
// never the smaller one.
TEST(FloatingPieces, SpawnHeadsInwardFromBeyondAnEdge) {
    const double w = 1000, h = 700;
    int edges[4] = {};
    for (int i = 0; i < 400; ++i) {
        BgPiece p;
        ui::floating::spawnFromEdge(p, w, h);
        const double spin = std::abs(p.spin);
        EXPECT_GE(spin, 6);
        EXPECT_LE(spin, 30);
        // A piece is fully hidden once x is below -130, its own width. The spawn band of -315 to
        // -215 leaves at least 85 more, so it takes a moment to appear.
        if (p.x < -130) {
            ++edges[0];
            EXPECT_GE(p.x, -315);
            EXPECT_LE(p.x, -215);
            EXPECT_GE(p.vx, 30);
            EXPECT_LE(p.vx, 90);
            EXPECT_LE(std::abs(p.vy), 30);
            EXPECT_GE(p.y, -130);
            EXPECT_LE(p.y, h + 130);
        } else if (p.x > w + 130) {
            ++edges[1];
            EXPECT_LE(p.x, w + 315);
            EXPECT_LE(p.vx, -30);
            EXPECT_GE(p.vx, -90);
        } else if (p.y < -130) {
            ++edges[2];
            EXPECT_GE(p.y, -315);
            EXPECT_GE(p.vy, 30);
            EXPECT_LE(std::abs(p.vx), 30);
        } else {
            // The last branch also catches a piece placed inside the window by mistake; it then
            // fails here, because y has to be at least 700 + 215 = 915.
            ++edges[3];
            EXPECT_GE(p.y, h + 215);
            EXPECT_LE(p.vy, -30);
        }
    }
    // Four equally likely edges would get about 100 of the 400 spawns each, so a floor of 50
    // leaves wide room for chance and still notices a neglected edge.
    for (const int n : edges) EXPECT_GT(n, 50);
}

// Builds a piece with a known place, speed and a spin of 10; the remaining fields keep their
// defaults. The collision tests measure spin kicks from that 10.
BgPiece pieceAt(double x, double y, double vx, double vy) {
    BgPiece p;
    p.x = x;
    p.y = y;
    p.vx = vx;
    p.vy = vy;
    p.spin = 10;
    return p;
}

// Two pieces meeting head-on along x exchange their speeds, as equal masses do in an elastic
// collision, and nothing leaks into y. Afterwards their centres are 110.2 apart, one more than the
// contact distance, so the same pair does not touch again at once.
TEST(FloatingPieces, ApproachingPairSwapsOppositeSpeeds) {
    std::vector<BgPiece> pair{pieceAt(100, 100, 50, 0), pieceAt(200, 100, -50, 0)};
    ui::floating::collidePieces(pair);
    EXPECT_DOUBLE_EQ(pair[0].vx, -50);
    EXPECT_DOUBLE_EQ(pair[1].vx, 50);
    EXPECT_DOUBLE_EQ(pair[0].vy, 0);
    EXPECT_DOUBLE_EQ(pair[1].vy, 0);
    // Pushed apart by (109.2 - 100) / 2 + 0.5 each.
    EXPECT_DOUBLE_EQ(pair[0].x, 94.9);
    EXPECT_DOUBLE_EQ(pair[1].x, 205.1);
    for (const BgPiece& p : pair) {
        // A collision changes the spin by at most 40 either way: 10 - 40 = -30 and 10 + 40 = 50.
        EXPECT_GE(p.spin, -30);
        EXPECT_LE(p.spin, 50);
    }
}

// A bounce needs both contact and approach. Without the approach test, an overlapping pair that is
// already parting would have its speeds swapped back and stick together. Two pieces on one centre
// have no line between them to push along, so they must come out unchanged, without a division by
// the zero distance.
TEST(FloatingPieces, PairsThatDoNotCloseAreLeftAlone) {
    const std::vector<std::vector<BgPiece>> cases = {
        {pieceAt(100, 100, -50, 0), pieceAt(200, 100, 50, 0)},  // overlapping but separating
        {pieceAt(100, 100, 50, 0), pieceAt(100, 210, 0, -50)},  // 110 apart
        {pieceAt(100, 100, 50, 0), pieceAt(100, 100, -50, 0)},  // same centre
    };
    for (const auto& before : cases) {
        std::vector<BgPiece> after = before;
        ui::floating::collidePieces(after);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(after[i].x, before[i].x);
            EXPECT_DOUBLE_EQ(after[i].y, before[i].y);
            EXPECT_DOUBLE_EQ(after[i].vx, before[i].vx);
            // An unchanged spin shows that no random kick was given either.
            EXPECT_DOUBLE_EQ(after[i].spin, before[i].spin);
        }
    }
}

// From 110, a kick of up to 40 could reach 150, so the cap of 120 has to act; the lower bound is
// 110 - 40 = 70. The second piece mirrors this with negative spin.
TEST(FloatingPieces, SpinKicksStayWithin120) {
    bool reachedCap = false;
    for (int i = 0; i < 200; ++i) {
        // Each round needs a fresh pair, because after one collision the two are moving apart and
        // would not collide again.
        std::vector<BgPiece> pair{pieceAt(100, 100, 50, 0), pieceAt(150, 100, -50, 0)};
        pair[0].spin = 110;
        pair[1].spin = -110;
        ui::floating::collidePieces(pair);
        EXPECT_LE(pair[0].spin, 120);
        EXPECT_GE(pair[0].spin, 70);
        EXPECT_GE(pair[1].spin, -120);
        // Exact equality is intended: a clamped value is 120 itself, and a kick of 10 or more gets
        // there. Without this check the test would also pass if kicks were too small to need the
        // cap.
        reachedCap = reachedCap || pair[0].spin == 120;
    }
    EXPECT_TRUE(reachedCap);
}

// The limit is 390, three box widths beyond the window: -391 is sent back in from an edge, -389 is
// left alone. Key, angle and row survive the return, so the piece can go on using the texture made
// for its key.
TEST(FloatingPieces, FarOutPiecesComeBackKeepingTheirLook) {
    ui::floating::Swarm swarm;
    // Storing the current window size keeps stepSwarm from replacing these hand-made pieces with a
    // new swarm. It also leaves their number at 2, although this window would otherwise get 18.
    swarm.lastW = 1280;
    swarm.lastH = 800;
    BgPiece gone = pieceAt(-391, 300, 0, 0);
    gone.key = "bg_1_2_3_1_1_-1_-1";
    gone.angle = 33;
    gone.row = 2;
    BgPiece near = pieceAt(-389, 1000, 0, 0);
    swarm.pieces = {gone, near};
    ui::floating::stepSwarm(swarm, 40, 1280, 800, 0);
    ASSERT_EQ(swarm.pieces.size(), 2u);
    const BgPiece& back = swarm.pieces[0];
    EXPECT_EQ(back.key, gone.key);
    EXPECT_EQ(back.row, 2);
    EXPECT_DOUBLE_EQ(back.angle, 33);
    EXPECT_NE(back.x, -391);
    // The piece had stood still; a spawn gives it at least 30 inward, so a sum above 29 shows that
    // it was given a new speed.
    EXPECT_GT(std::abs(back.vx) + std::abs(back.vy), 29);
    EXPECT_DOUBLE_EQ(swarm.pieces[1].x, -389);
}

// Collects the keys in order as a fingerprint of the swarm: equal lists mean the same pieces were
// kept, different lists mean they were drawn anew.
std::vector<std::string> keys(const ui::floating::Swarm& s) {
    std::vector<std::string> out;
    for (const BgPiece& p : s.pieces) out.push_back(p.key);
    return out;
}

// Half a pixel of change in both directions is tolerated, so rounding of the window size does not
// restart the animation. A whole pixel renews the swarm, tried first in the height alone and then
// in the width alone. The count stays at 18 throughout, so only the size can be the trigger.
TEST(FloatingPieces, HalfPixelResizeKeepsTheSwarmOnePixelRenews) {
    ui::floating::Swarm swarm;
    ui::floating::stepSwarm(swarm, 40, 1280, 800, 0);
    const auto first = keys(swarm);
    ui::floating::stepSwarm(swarm, 40, 1280.5, 799.5, 0);
    EXPECT_EQ(keys(swarm), first);
    ui::floating::stepSwarm(swarm, 40, 1280, 801, 0);
    EXPECT_NE(keys(swarm), first);
    const auto second = keys(swarm);
    ui::floating::stepSwarm(swarm, 40, 1281, 801, 0);
    EXPECT_NE(keys(swarm), second);
}

// Half a second at (40, -20) moves the piece by (20, -10), and a spin of -12 turns it by -6.
// stepSwarm applies the full 0.5; the limit of 0.1 belongs to the frame update that calls it.
TEST(FloatingPieces, MovementFollowsVelocityAndSpin) {
    ui::floating::Swarm swarm;
    swarm.lastW = 1280;
    swarm.lastH = 800;
    BgPiece p = pieceAt(100, 100, 40, -20);
    p.spin = -12;
    swarm.pieces = {p};
    ui::floating::stepSwarm(swarm, 40, 1280, 800, 0.5);
    EXPECT_DOUBLE_EQ(swarm.pieces[0].x, 120);
    EXPECT_DOUBLE_EQ(swarm.pieces[0].y, 90);
    EXPECT_DOUBLE_EQ(swarm.pieces[0].angle, -6);
}

TEST(FloatingPieces, PaintShowsTheRightPhotoCell) {
    // A 6:5 photo of 100-pixel cells, each of its own colour.
    cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 600, 500);
    cairo_t* pc = cairo_create(photo);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            // Red encodes the column and green the row, so one pixel tells which cell was painted.
            // Column 3 gives 3 / 5 = 0.6, or 0x99, and row 2 gives 2 / 4 = 0.5, or 0x80.
            cairo_set_source_rgb(pc, c / 5.0, r / 4.0, 0.5);
            cairo_rectangle(pc, c * 100, r * 100, 100, 100);
            cairo_fill(pc);
        }
    }
    cairo_destroy(pc);

    BgPiece p;
    p.row = 2;
    p.col = 3;
    p.edges = {1, -1, 1, -1};
    Frame f(130, 130);
    ui::floating::PaintJob job{&p, photo};
    ui::floating::paintBgPiece(f.ctx.cr, &job);
    const long expected = (0x99 << 16) | (0x80 << 8) | 0x80;  // column 3 of 6, row 2 of 5
    EXPECT_EQ(f.rgb(65, 65), expected);
    EXPECT_FALSE(f.inked(2, 2));  // outside the outline

    Frame orange(130, 130);
    ui::floating::PaintJob none{&p, nullptr};
    ui::floating::paintBgPiece(orange.ctx.cr, &none);
    // Cairo may hold back drawing, so the surface has to be flushed before its memory is read
    // directly.
    cairo_surface_flush(orange.surface);
    const auto* px =
        reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(orange.surface) +
                                          65 * cairo_image_surface_get_stride(orange.surface));
    // The top byte of a pixel is its alpha: 0.25 x 255 = 63.75, so 63 to 65 pass.
    EXPECT_NEAR(static_cast<double>(px[65] >> 24), 0.25 * 255, 1.5);
    cairo_surface_destroy(photo);
}

// Pieces of the photo's outer cells, whose tabs (and, for a photo wider than 6:5, part of
// the last row) reach past the photo, still show picture everywhere inside their outline
// instead of a cut with a straight edge.
TEST(FloatingPieces, PaintFillsTheWholeOutlineAtThePhotoBorder) {
    // The first photo is exactly 6:5; the other two are wider, at 3:2 and 16:9.
    const struct { int w, h; } photos[] = {{600, 500}, {900, 600}, {960, 540}};
    for (const auto& size : photos) {
        cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.w, size.h);
        cairo_t* pc = cairo_create(photo);
        cairo_set_source_rgb(pc, 0.2, 0.6, 0.4);
        cairo_paint(pc);
        cairo_destroy(pc);
        // The four corner cells are the hardest, since each has two sides on the photo's border.
        for (const int row : {0, 4}) {
            for (const int col : {0, 5}) {
                BgPiece p;
                p.row = row;
                p.col = col;
                p.edges = {1, 1, 1, 1};
                Frame f(130, 130);
                ui::floating::PaintJob job{&p, photo};
                ui::floating::paintBgPiece(f.ctx.cr, &job);
                // Lays the same outline on the context again, now as a path to ask questions of.
                // cairo_in_fill leaves the path in place, so one build serves all the pixels.
                core::buildPiecePath(f.ctx.cr, ui::floating::kCell, ui::floating::kCell,
                                     ui::floating::kPad, p.edges);
                int uncovered = 0;
                for (int y = 0; y < 130; ++y) {
                    for (int x = 0; x < 130; ++x) {
                        // Pixels wholly inside the outline only; the rim is anti-aliased.
                        const bool inside = cairo_in_fill(f.ctx.cr, x, y) &&
                                            cairo_in_fill(f.ctx.cr, x + 1, y) &&
                                            cairo_in_fill(f.ctx.cr, x, y + 1) &&
                                            cairo_in_fill(f.ctx.cr, x + 1, y + 1);
                        if (inside && f.rgb(x, y) < 0) ++uncovered;
                    }
                }
                EXPECT_EQ(uncovered, 0)
                    << size.w << "x" << size.h << " row " << row << " col " << col;
            }
        }
        cairo_surface_destroy(photo);
    }
}

// Uses the process-wide GPU layer and swarm; runs in a process of its own.
TEST(FloatingPieces, UpdateDrawsEveryPieceThroughTheTextureCache) {
    // A software renderer drawing into a memory surface needs neither a window nor a graphics
    // card.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    ui::gpuInit(renderer);
    Frame f(1280, 800);
    f.ctx.dt = 0.5;  // capped at 0.1
    // The swarm starts beyond the window edges, and its four photographs are decoded one per
    // frame after the first; a piece waits for its photograph so that its texture is not
    // painted with the stand-in look.
    ui::gpuBeginFrame();
    ui::backgroundPiecesUpdate(f.ctx);
    // Being outside the window is not what keeps this at zero: the fresh swarm further down is
    // counted in full on its first frame. The pieces are still waiting for their photographs.
    EXPECT_EQ(ui::gpuDrawCalls(), 0);
    for (int i = 0; i < 4; ++i) ui::backgroundPiecesUpdate(f.ctx);
    // Starts the draw-call count afresh; otherwise the calls of the warm-up frames would be added
    // to the 18.
    ui::gpuBeginFrame();
    ui::backgroundPiecesUpdate(f.ctx);
    EXPECT_EQ(ui::gpuDrawCalls(), 18);

    // The larger window brings a new swarm of 46. Its photographs are already loaded, so there is
    // no waiting frame this time.
    f.ctx.width = 2560;
    f.ctx.height = 1440;
    ui::gpuBeginFrame();
    ui::backgroundPiecesUpdate(f.ctx);
    EXPECT_EQ(ui::gpuDrawCalls(), 46);

    // A reset must not bring the waiting back: the next frame draws the full 46 at once.
    ui::backgroundPiecesReset();
    ui::gpuBeginFrame();
    ui::backgroundPiecesUpdate(f.ctx);
    EXPECT_EQ(ui::gpuDrawCalls(), 46);
    // The order matters: the GPU layer goes first while its renderer still exists, then the
    // renderer, then the surface it draws into.
    ui::gpuShutdown();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
