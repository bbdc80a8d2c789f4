/*
 * Checks the pictures of the game, from image files in a temporary asset directory to pixels on a
 * software renderer. Photographs are decoded into cairo surfaces and cached; thumbnails become GPU
 * textures, and puzzle pieces are cut into an atlas that drawPiece samples. The fixture connects
 * the asset directory, the image cache and the GPU layer, so the tests can remove or damage a file
 * and see which results still come from a cache. Expected pixel positions follow from the example
 * geometry and the current display scale.
 */
#include "ui/imagery.h"
#include "tests/support/pattern_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "core/puzzle.h"
#include "ui/gpu.h"
#include "ui/piece_atlas.h"

namespace {

namespace fs = std::filesystem;

// A private asset directory (each test runs in its own process, and the asset directory is
// fixed at its first lookup) and a software renderer on a plain surface.
class Imagery : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vostrel_imagery_" + std::to_string(getpid()));
        fs::create_directories(dir / "assets/fonts");
        fs::create_directories(dir / "assets/levels");
        // Must be set before anything looks up an asset, since the directory found first stays for
        // the whole process.
        setenv("VOSTREL_ASSET_DIR", dir.c_str(), 1);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ::testing::internal::CaptureStderr();
        // The software renderer makes init print a message; it is captured and dropped to keep the
        // test output quiet.
        ui::gpuInit(renderer);
        ::testing::internal::GetCapturedStderr();
        ui::gpuSetScale(1);
        ui::gpuBeginFrame();
    }
    void TearDown() override {
        // Images and GPU textures are released while the renderer still exists, and the files go
        // last.
        ui::imagesShutdown();
        ui::gpuShutdown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        fs::remove_all(dir);
    }
    fs::path level(const char* name) { return dir / "assets/levels" / name; }
    void clear() {
        // Clears to transparent black, so that any non-zero pixel afterwards was drawn by the
        // test.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }
    // The piece drawn from the atlas into a w x h rectangle at the corner, on a clear surface;
    // the part of the atlas it was drawn from.
    SDL_Rect drawPiece(const ui::PieceAtlas& atlas, const core::Piece& piece, double w, double h) {
        clear();
        ui::GpuSprite sprite;
        // The atlas returns a shared texture and writes the piece's part of it into src. The
        // sprite's position keeps its default, so the piece lands at the corner.
        sprite.texture = atlas.texture(piece, &sprite.src);
        EXPECT_NE(sprite.texture, nullptr) << piece.id;
        sprite.w = w;
        sprite.h = h;
        ui::gpuDrawSprites(&sprite, 1);
        return sprite.src;
    }
    // Full ARGB value of a device pixel on the renderer's surface.
    uint32_t pixel(int x, int y) {
        SDL_RenderFlush(renderer);
        // Unlike an RGB comparison, this keeps alpha, because several tests tell empty pixels from
        // black ones.
        return static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    fs::path dir;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// The example geometry: 5 x 7 pieces of 80 x 60 with margin 13.2, board 560 x 300.
struct Example {
    core::Puzzle puzzle{"level3", 5, 7, 560.0 / 300};
    // Built from puzzle, so it must be declared after it. A unit of 80 gives a board of 7 x 80 =
    // 560 by 560 / (560 / 300) = 300, and cells 300 / 5 = 60 high.
    ui::PieceCut cut = ui::cutOf(puzzle, 80);
};

TEST(ImageryKeys, TheCutOfAPuzzleAtATableUnit) {
    const Example e;
    EXPECT_EQ(e.cut.rows, 5);
    EXPECT_EQ(e.cut.cols, 7);
    EXPECT_DOUBLE_EQ(e.cut.cellW, 80);
    EXPECT_DOUBLE_EQ(e.cut.cellH, 60);
    EXPECT_DOUBLE_EQ(e.cut.pad, 13.2);
    EXPECT_DOUBLE_EQ(e.cut.boardW, 560);
    EXPECT_DOUBLE_EQ(e.cut.boardH, 300);
    // The box is the cell with its margin on both sides: 80 + 2 x 13.2. At unit 40 everything
    // halves, so the height below is 30 + 2 x 6.6 = 43.2.
    EXPECT_DOUBLE_EQ(e.cut.boxW(), 106.4);
    EXPECT_DOUBLE_EQ(ui::cutOf(e.puzzle, 40).boxH(), 43.2);
}

TEST(ImageryKeys, BoardKeys) {
    const Example e;
    // The size in the key is the texture size passed in, here twice the cut's board. Colours
    // appear in decimal, 0xF5A623 as 16098851, and the last letter follows the flag.
    EXPECT_EQ(ui::boardTextureKey(e.cut, 0xF5A623, 0x2A3350, true, 1120, 600),
              "board_1120x600_5x7_16098851_2765648g");
    EXPECT_EQ(ui::boardTextureKey(e.cut, 0xF5A623, 0x2A3350, false, 560, 300),
              "board_560x300_5x7_16098851_2765648n");
}

// First and last rows and columns of the renderer's surface holding any ink.
struct Ink {
    // The minima start above any coordinate and the maxima below, so the first inked pixel sets
    // all four.
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
};

TEST_F(Imagery, PieceThumbnailIsFittedOrCentredInASquare) {
    // One straight-sided piece of 80 x 60 with margin 16: a box of 112 x 92, k = 96 / 112.
    const core::Puzzle puzzle("level3", 1, 1);
    const ui::PieceCut p{1, 1, 80, 60, 16, 80, 60};
    const struct {
        bool square;
        // k is about 0.857, so the box height 92 becomes 78.86 and the texture 79 rows. The cell
        // starts at 16 k = 13.7 and ends at 96 k = 82.3 across and 76 k = 65.1 down. In a square,
        // (96 - 78.86) / 2 = 8.57 is added to the vertical values only.
        double w, h;
        int texH;
        Ink ink;  // the cell plus the outline's half width
    } cases[] = {
        {false, 96, 96 * 92 / 112.0, 79, {13, 65, 13, 82}},
        {true, 96, 96, 96, {21, 74, 13, 82}},  // the piece sits 8.57 lower
    };
    for (const auto& k : cases) {
        double w = 0, h = 0;
        SDL_Texture* t =
            ui::pieceThumbTexture("level3", p, puzzle.pieces[0], nullptr, 96, k.square, &w, &h);
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(w, k.w);
        EXPECT_NEAR(h, k.h, 1e-9);
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, 96);
        EXPECT_EQ(th, k.texH);

        // The previous case's piece must be gone, or its ink would widen the measured bounds.
        clear();
        ui::gpuBlit(t, 0, 0, w, h, 1);
        Ink ink;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (pixel(x, y) >> 24) {
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
        EXPECT_EQ(ink.top, k.ink.top) << k.square;
        EXPECT_EQ(ink.bottom, k.ink.bottom) << k.square;
        EXPECT_EQ(ink.left, k.ink.left) << k.square;
        EXPECT_EQ(ink.right, k.ink.right) << k.square;
    }
    // An edge length of 0 yields no texture, and the size outputs may be null.
    EXPECT_EQ(
        ui::pieceThumbTexture("level3", p, puzzle.pieces[0], nullptr, 0, true, nullptr, nullptr),
        nullptr);
}

// Cell (r, c) of the board photograph has the colour (40 r, 30 c, 200).
uint32_t cellColor(int r, int c) {
    // Rows reach 4 and columns 6, so the components stay at 160 and 180 at most and no two cells
    // share a colour.
    return 0xFF000000u | (40u * r) << 16 | (30u * c) << 8 | 200u;
}

TEST_F(Imagery, PieceShowsItsCellAndTheNeighboursUnderItsKnobs) {
    const Example e;
    const ui::PieceCut& p = e.cut;
    // Pieces are stored row by row, so this is row 2, column 3, with a neighbour on each side.
    const core::Piece& piece = e.puzzle.pieces[2 * 7 + 3];
    // Half the board's resolution, so the photograph must be stretched onto the board.
    cairo_surface_t* photo = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 280, 150);
    cairo_t* cr = cairo_create(photo);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c) {
            const uint32_t col = cellColor(r, c);
            cairo_set_source_rgb(cr, (col >> 16 & 0xFF) / 255.0, (col >> 8 & 0xFF) / 255.0,
                                 (col & 0xFF) / 255.0);
            cairo_rectangle(cr, c * 40, r * 30, 40, 30);
            cairo_fill(cr);
        }
    cairo_destroy(cr);

    for (double scale : {1.0, 2.0}) {
        // Set before the atlas is filled, because pieces are cut at the display scale: 106.4 x 2 =
        // 212.8 gives the 213 pixels expected below.
        ui::gpuSetScale(scale);
        ui::PieceAtlas atlas;
        atlas.update("level3", p, e.puzzle.pieces, photo, true);
        ASSERT_TRUE(atlas.ready()) << "the example is cut within the frame";
        const SDL_Rect src = drawPiece(atlas, piece, 106.4, 86.4);
        EXPECT_EQ(src.w, scale == 1 ? 106 : 213);
        EXPECT_EQ(src.h, scale == 1 ? 86 : 173);
        // Takes positions in logical units within the piece's box, so one table serves both
        // scales.
        auto at = [&](double x, double y) { return pixel(int(x * scale), int(y * scale)); };
        EXPECT_EQ(at(53, 43), cellColor(2, 3)) << scale;
        // Midpoints of the four sides, half a margin outside and inside the cell.
        const struct {
            int edge;
            // The cell spans 13.2 to 93.2 across and 13.2 to 73.2 down. Half a margin is 6.6, so
            // the right side is sampled at 99.8 and 86.6.
            double outX, outY, inX, inY;
            uint32_t neighbour;
        } sides[] = {
            {piece.edges.top, 53, 6.6, 53, 19.8, cellColor(1, 3)},
            {piece.edges.right, 99.8, 43, 86.6, 43, cellColor(2, 4)},
            {piece.edges.bottom, 53, 79.8, 53, 66.6, cellColor(3, 3)},
            {piece.edges.left, 6.6, 43, 19.8, 43, cellColor(2, 2)},
        };
        for (const auto& s : sides) {
            ASSERT_NE(s.edge, 0) << "an inner piece has knobs or holes on every side";
            // A positive edge is a knob: it reaches outside the cell and shows the photograph
            // there, which is the neighbour's colour. Otherwise it is a hole, so even the point
            // inside the cell is empty.
            if (s.edge > 0) {
                EXPECT_EQ(at(s.outX, s.outY), s.neighbour) << scale;
                EXPECT_EQ(at(s.inX, s.inY), cellColor(2, 3)) << scale;
            } else {
                EXPECT_EQ(at(s.outX, s.outY), 0u) << scale;
                EXPECT_EQ(at(s.inX, s.inY), 0u) << scale;
            }
        }
        atlas.clear();
    }
    // Freed after the loop, since both rounds cut their atlas from the same photograph.
    cairo_surface_destroy(photo);
}

TEST_F(Imagery, PieceWithoutPhotographIsTranslucentOrange) {
    const Example e;
    ui::PieceAtlas atlas;
    atlas.update("level3", e.cut, e.puzzle.pieces, nullptr, true);
    ASSERT_TRUE(atlas.ready());
    drawPiece(atlas, e.puzzle.pieces[0], 106.4, 86.4);
    const uint32_t c = pixel(53, 43);
    const int a = c >> 24, r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    EXPECT_GT(a, 0);
    EXPECT_LT(a, 255);
    // Red above green above blue is tested instead of exact values, because the colour is blended
    // with partial alpha.
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
}

TEST_F(Imagery, BoardPhotographIsDecodedOncePerLevelAndBox) {
    writePatternImage(level("level3.jpg"), 280, 150, [](int, int) { return 0x336699u; });
    cairo_surface_t* a = ui::boardImage("level3", 1000, 1000);
    ASSERT_NE(a, nullptr);
    // The box only limits the size; a photograph smaller than the box is not enlarged.
    EXPECT_EQ(cairo_image_surface_get_width(a), 280);

    fs::remove(level("level3.jpg"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ui::boardImage("level3", 1000, 1000), a);  // cached: the file is not read
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ui::boardImage("level3", 100, 100), nullptr);  // another box: read, and it fails
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[image]"), std::string::npos);
    EXPECT_EQ(ui::boardImage("level3", 1000, 1000), a);  // the failure kept the old one
    EXPECT_EQ(ui::boardImage("level99", 1000, 1000), nullptr);

    writePatternImage(level("level3.jpg"), 280, 150, [](int, int) { return 0x336699u; });
    cairo_surface_t* b = ui::boardImage("level3", 140, 140);
    ASSERT_NE(b, nullptr);
    // 280 x 150 shrinks by 140 / 280 to 140 x 75, keeping its proportions.
    EXPECT_EQ(cairo_image_surface_get_width(b), 140);
    EXPECT_EQ(cairo_image_surface_get_height(b), 75);

    // Frees the cached surfaces, so a and b must not be used below. With the file gone as well,
    // only a leftover cache entry could still answer.
    ui::imagesShutdown();
    fs::remove(level("level3.jpg"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ui::boardImage("level3", 140, 140), nullptr);  // released: must load again
    ::testing::internal::GetCapturedStderr();
}

TEST_F(Imagery, BrokenPhotographIsDecodedOnceUntilRewritten) {
    const auto solid = [](int, int) { return 0x336699u; };
    writePatternImage(level("level3.jpg"), 280, 150, solid);
    // Cutting the file in half leaves a readable beginning but incomplete image data, so the
    // failure comes from decoding and not from a missing file.
    fs::resize_file(level("level3.jpg"), fs::file_size(level("level3.jpg")) / 2);
    // The counter runs for the whole process, so the test compares differences.
    const long before = ui::imageDecodes();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ui::boardImage("level3", 1000, 1000), nullptr);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(told.rfind("[image] " + level("level3.jpg").string() + " nicht lesbar: ", 0), 0u)
        << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(ui::imageDecodes(), before + 1);

    // Every frame asks again, the box changes with the zoom, and a thumbnail shows the same file.
    ::testing::internal::CaptureStderr();
    // The failure belongs to the file and not to the box: widths 1000, 999 and 998 must all return
    // null without a new decode.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(ui::boardImage("level3", 1000 - frame, 1000), nullptr);
    // The thumbnail shares that remembered failure, yet still returns a texture.
    EXPECT_NE(ui::levelThumb("level3", false, 40, 30), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ui::imageDecodes(), before + 1);

    writePatternImage(level("level3.jpg"), 280, 150, solid);
    // The rewritten file differs from the one that failed, so it is decoded once more, without
    // restarting or emptying the cache.
    cairo_surface_t* mended = ui::boardImage("level3", 1000, 1000);
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(mended), 280);
    EXPECT_EQ(ui::imageDecodes(), before + 2);
}

TEST_F(Imagery, LevelThumbnailCoversTheTextureAtDisplayScale) {
    // Red, green and blue thirds; a 3:1 photograph on a 3:2 card loses half its width.
    writePatternImage(level("level3.jpg"), 300, 100, [](int x, int) {
        return x < 100 ? 0xFF0000u : x < 200 ? 0x00FF00u : 0x0000FFu;
    });
    writePatternImage(level("level3_blur.jpg"), 300, 100, [](int, int) { return 0x808080u; });
    ui::gpuSetScale(2);
    // The requested size is in device pixels and is not multiplied by the scale of 2. Shown at 150
    // x 100 logical units, the texture maps one to one onto the surface.
    SDL_Texture* sharp = ui::levelThumb("level3", false, 300, 200);
    ASSERT_NE(sharp, nullptr);
    int tw = 0, th = 0;
    SDL_QueryTexture(sharp, nullptr, nullptr, &tw, &th);
    EXPECT_EQ(tw, 300);
    EXPECT_EQ(th, 200);
    clear();
    ui::gpuBlit(sharp, 0, 0, 150, 100, 1);
    // To cover 300 x 200, the photograph is doubled to 600 x 200 and loses 150 pixels on each
    // side. Red then ends at x = 50 and blue starts at x = 250. The samples at rows 2 and 197
    // would be empty if the picture were fitted instead.
    EXPECT_EQ(pixel(10, 100), 0xFFFF0000u);
    EXPECT_EQ(pixel(60, 2), 0xFF00FF00u);
    EXPECT_EQ(pixel(240, 197), 0xFF00FF00u);
    EXPECT_EQ(pixel(290, 100), 0xFF0000FFu);

    SDL_Texture* blurred = ui::levelThumb("level3", true, 300, 200);
    ASSERT_NE(blurred, nullptr);
    // The blurred picture needs its own cache key; otherwise the sharp texture of the same size
    // would be returned.
    EXPECT_NE(blurred, sharp);
    clear();
    ui::gpuBlit(blurred, 0, 0, 150, 100, 1);
    EXPECT_EQ(pixel(150, 100), 0xFF808080u);

    EXPECT_EQ(ui::levelThumb("level3", false, 300, 200), sharp);
    EXPECT_EQ(ui::levelThumb("level3", false, 0, 200), nullptr);
    // An unknown level gives null, whereas a level whose photograph is missing gives a black
    // texture, as the next test shows.
    EXPECT_EQ(ui::levelThumb("nolevel", false, 300, 200), nullptr);
}

TEST_F(Imagery, ThumbnailOfAnUnreadablePhotographIsBlack) {
    ::testing::internal::CaptureStderr();
    SDL_Texture* t = ui::levelThumb("level5", false, 40, 30);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Datei fehlt"), std::string::npos);
    ASSERT_NE(t, nullptr);
    clear();
    ui::gpuBlit(t, 0, 0, 40, 30, 1);
    // Opaque black differs from the cleared surface, whose alpha is 0, so this proves that the
    // texture was really drawn.
    EXPECT_EQ(pixel(20, 15), 0xFF000000u);
}

}  // namespace
