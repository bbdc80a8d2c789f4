/*
 * Runs the GPU layer against SDL's software renderer and reads back both renderer state and
 * pixels. Textures and render targets are asked for by key and size, with a painter callback that
 * fills them; Counter objects passed as user data show whether a request painted or hit the cache.
 * Sizes of textures are device pixels, while drawing calls and painters use logical units
 * multiplied by the current scale. gpuBeginFrame resets the draw count and is where old cache
 * slots are evicted, so the cache tests place their frame boundaries with care.
 */
#include "ui/gpu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A software renderer on a plain surface: no window or display needed.
class GpuTest : public ::testing::Test {
  protected:
    // Init runs with stderr captured, so its message can be checked later. Each test then starts
    // at scale 1, inside a frame.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        ::testing::internal::CaptureStderr();
        ui::gpuInit(renderer);
        initMessage = ::testing::internal::GetCapturedStderr();
        ui::gpuSetScale(1.0);
        ui::gpuBeginFrame();
    }
    void TearDown() override {
        // The layer lets go of the renderer before it is destroyed, and the renderer goes before
        // the surface it draws into.
        ui::gpuShutdown();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    Uint32 pixel(int x, int y) {
        // SDL batches render commands; without the flush the surface could still hold older
        // pixels.
        SDL_RenderFlush(renderer);
        // pitch is in bytes, hence the division by 4 for 32-bit pixels. The mask drops alpha, so
        // expectations are plain RGB values.
        return static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string initMessage;
};

// Handed to painters as their user pointer. It must outlive the calls it is passed to, and it
// counts paints, not requests.
struct Counter {
    int calls = 0;
};

void countingPainter(cairo_t*, void* user) {
    ++static_cast<Counter*>(user)->calls;
}
void countingTarget(void* user) {
    ++static_cast<Counter*>(user)->calls;
}

// Fills the logical square (0, 0, 5, 5) with opaque red.
void redCornerPainter(cairo_t* cr, void*) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 5, 5);
    cairo_fill(cr);
}

TEST_F(GpuTest, SoftwareRendererFallsBackToNormalBlending) {
    // The message dates from SetUp, where init chose the blend mode that the texture below must
    // carry.
    EXPECT_EQ(initMessage, "[gpu] kein vormultipliziertes Mischen — nehme das normale\n");
    Counter c;
    SDL_Texture* t = ui::gpuTexture("blend", 4, 4, countingPainter, &c);
    ASSERT_NE(t, nullptr);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(t, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
}

TEST_F(GpuTest, ScaleRejectsNonPositiveAndNaN) {
    // NaN compares false with every number, so a test for a scale at or below 0 would not catch
    // it; it has its own case.
    const double cases[][2] = {{2.0, 2.0}, {0.0, 1.0}, {-3.0, 1.0}, {NAN, 1.0}, {1.25, 1.25}};
    for (const auto& c : cases) {
        // Starting from 3 shows that a rejected value sets the scale to 1 instead of keeping the
        // previous one.
        ui::gpuSetScale(3.0);
        ui::gpuSetScale(c[0]);
        EXPECT_EQ(ui::gpuScale(), c[1]) << "input " << c[0];
    }
}

TEST_F(GpuTest, AlphaBecomesByteForFillsAndBlits) {
    const struct {
        double alpha;
        // Alpha is clamped to 0..1, then multiplied by 255 and rounded: 0.2 gives 51, and 0.5
        // gives 127.5, which becomes 128.
        Uint8 byte;
    } cases[] = {{-0.5, 0}, {0.0, 0}, {0.2, 51}, {0.5, 128}, {1.0, 255}, {1.5, 255}};
    Counter c;
    SDL_Texture* t = ui::gpuTexture("mod", 4, 4, countingPainter, &c);
    ASSERT_NE(t, nullptr);
    for (const auto& k : cases) {
        ui::gpuFillRect(0, 0, 4, 4, 0x123456, k.alpha);
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        EXPECT_EQ(a, k.byte) << k.alpha;
        EXPECT_EQ(r, 0x12);
        EXPECT_EQ(g, 0x34);
        EXPECT_EQ(b, 0x56);

        // The colour modulation must follow the alpha: a premultiplied texture fades correctly
        // only when its colour and alpha shrink together.
        ui::gpuBlit(t, 0, 0, 4, 4, k.alpha);
        Uint8 am, rm, gm, bm;
        SDL_GetTextureAlphaMod(t, &am);
        SDL_GetTextureColorMod(t, &rm, &gm, &bm);
        EXPECT_EQ(am, k.byte) << k.alpha;
        EXPECT_EQ(rm, k.byte);
        EXPECT_EQ(gm, k.byte);
        EXPECT_EQ(bm, k.byte);
    }
}

TEST_F(GpuTest, DeviceRectangleRoundsEachValueHalfAway) {
    ui::gpuSetScale(1.5);
    // Position and size are rounded separately, not edge by edge. The width 4.5 becomes 5, whereas
    // rounding the edges 0.75 and 5.25 would give 5 - 1 = 4.
    ui::gpuSetClip(0.5, 1.5, 3.0, 2.5);  // 0.75, 2.25, 4.5, 3.75
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    EXPECT_EQ(clip.x, 1);
    EXPECT_EQ(clip.y, 2);
    EXPECT_EQ(clip.w, 5);
    EXPECT_EQ(clip.h, 4);
    ui::gpuClearClip();
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer));

    // The position 1.5 rounds to 2 and the size 4.5 to 5, which gives pixels 2 to 6.
    ui::gpuFillRect(1, 1, 3, 3, 0xFFFFFF, 1.0);  // device 2..6 on both axes
    EXPECT_EQ(pixel(1, 1), 0u);
    EXPECT_EQ(pixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(pixel(6, 6), 0xFFFFFFu);
    EXPECT_EQ(pixel(7, 7), 0u);
}

// The lookup finds only what was painted under that key and size, and never paints.
TEST_F(GpuTest, CachedTextureIsFoundOnlyAtItsKeyAndSize) {
    EXPECT_EQ(ui::gpuCachedTexture("thumb", 4, 4), nullptr);
    Counter c;
    SDL_Texture* t = ui::gpuTexture("thumb", 4, 4, countingPainter, &c);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ui::gpuCachedTexture("thumb", 4, 4), t);
    EXPECT_EQ(ui::gpuCachedTexture("thumb", 5, 4), nullptr);
    EXPECT_EQ(ui::gpuCachedTexture("other", 4, 4), nullptr);
    EXPECT_EQ(c.calls, 1);
    // The failed lookup at another size leaves the slot alone.
    EXPECT_EQ(ui::gpuTexture("thumb", 4, 4, countingPainter, &c), t);
    EXPECT_EQ(c.calls, 1);
}

TEST_F(GpuTest, OnlyRealDrawsAreCounted) {
    Counter c;
    SDL_Texture* t = ui::gpuTexture("count", 4, 4, countingPainter, &c);
    // Empty or negative sizes and null textures must return without drawing and without counting.
    // Creating the texture above does not count either.
    ui::gpuFillRect(0, 0, 0, 5, 0xFFFFFF, 1);
    ui::gpuFillRect(0, 0, 5, -1, 0xFFFFFF, 1);
    ui::gpuStrokeRect(0, 0, 0, 0, 0xFFFFFF, 1);
    ui::gpuBlit(nullptr, 0, 0, 4, 4, 1);
    ui::gpuBlitRotated(nullptr, 2, 2, 4, 4, 90, 1);
    EXPECT_EQ(ui::gpuDrawCalls(), 0);
    EXPECT_EQ(pixel(0, 0), 0u);
    ui::gpuFillRect(0, 0, 5, 5, 0xFFFFFF, 1);
    // An outline counts as one draw, not as one per side.
    ui::gpuStrokeRect(0, 0, 5, 5, 0xFFFFFF, 1);
    ui::gpuBlit(t, 0, 0, 4, 4, 1);
    ui::gpuBlitRotated(t, 2, 2, 4, 4, 90, 1);
    EXPECT_EQ(ui::gpuDrawCalls(), 4);
    ui::gpuBeginFrame();
    EXPECT_EQ(ui::gpuDrawCalls(), 0);
}

TEST_F(GpuTest, PainterDrawsInLogicalUnits) {
    ui::gpuSetScale(2.0);
    // The texture is 20 device pixels wide, but its painter sees a context scaled by 2. The 5-unit
    // square therefore covers device pixels 0 to 9.
    SDL_Texture* t = ui::gpuTexture("red", 20, 20, redCornerPainter, nullptr);
    ASSERT_NE(t, nullptr);
    ui::gpuBlit(t, 0, 0, 10, 10, 1.0);  // 20 x 20 device pixels, unscaled copy
    EXPECT_EQ(pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(pixel(9, 9), 0xFF0000u);
    EXPECT_EQ(pixel(10, 10), 0u);
    EXPECT_EQ(pixel(10, 0), 0u);
}

TEST_F(GpuTest, RotatedBlitTurnsClockwiseAboutTheCentre) {
    // Red fills the top-left quarter of a 10 x 10 texture; a quarter turn clockwise moves it
    // to the top-right quarter of the 10 x 10 square centred on (20, 20).
    SDL_Texture* t = ui::gpuTexture("quarter", 10, 10, redCornerPainter, nullptr);
    // The target square spans 15 to 25, so (22, 17) lies in its top-right quarter. Without a turn
    // the red would be at (17, 17), and with a counter-clockwise one at (17, 22).
    ui::gpuBlitRotated(t, 20, 20, 10, 10, 90, 1.0);
    EXPECT_EQ(pixel(22, 17), 0xFF0000u);
    EXPECT_EQ(pixel(17, 17), 0u);
    EXPECT_EQ(pixel(17, 22), 0u);
}

TEST_F(GpuTest, SameSizeHitNeverRepaintsOtherSizeReplaces) {
    Counter first, second;
    SDL_Texture* a = ui::gpuTexture("k", 8, 6, countingPainter, &first);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(first.calls, 1);
    ui::gpuBeginFrame();
    // A separate counter for the second request shows that its painter is not called on a hit,
    // even in a later frame.
    EXPECT_EQ(ui::gpuTexture("k", 8, 6, countingPainter, &second), a);
    EXPECT_EQ(second.calls, 0);

    // A new size under the same key paints again, and the slot then answers for 9 x 6.
    SDL_Texture* b = ui::gpuTexture("k", 9, 6, countingPainter, &second);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(second.calls, 1);
    int w = 0, h = 0;
    SDL_QueryTexture(b, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(ui::gpuTexture("k", 9, 6, countingPainter, &second), b);
    EXPECT_EQ(second.calls, 1);

    // Sizes without area return null before the painter runs.
    EXPECT_EQ(ui::gpuTexture("k", 0, 6, countingPainter, &second), nullptr);
    EXPECT_EQ(ui::gpuTexture("k", 6, -1, countingPainter, &second), nullptr);
    EXPECT_EQ(second.calls, 1);
}

// The zero padding makes string order equal numeric order for 0 to 999, which the eviction test
// needs when keys break ties.
std::string slotKey(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "s%03d", i);
    return buf;
}

TEST_F(GpuTest, FramePast900SlotsStartsByEvictingLeastRecentThirdTiesByKey) {
    Counter c;
    Counter targets;
    // Created in reverse key order, so only the key can break the ties of one stamp; the
    // render target's key sorts first of all.
    ASSERT_NE(ui::gpuRenderTarget("a_rt", 2, 2, countingTarget, &targets, false), nullptr);
    // These 899 textures and the render target make 900 slots, all stamped in the same frame.
    for (int i = 898; i >= 0; --i)
        ASSERT_NE(ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c), nullptr);
    ui::gpuBeginFrame();
    // Refreshes s000 to s099. With the target and t_new, 102 slots are now newer than the other
    // 799.
    for (int i = 0; i < 100; ++i) ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c);
    ui::gpuRenderTarget("a_rt", 2, 2, countingTarget, &targets, false);
    ui::gpuTexture("t_new", 2, 2, countingPainter, &c);
    ASSERT_EQ(c.calls, 900);  // 901 slots; the hits painted nothing
    ASSERT_EQ(targets.calls, 1);

    // 901 slots exceed the limit, so this frame start evicts 901 / 3 = 300. The candidates are the
    // 799 stale ones, and their smallest keys are s100 to s399.
    ui::gpuBeginFrame();
    // Survivors first: hits neither paint nor change the slot count.
    c.calls = 0;
    for (int i = 0; i < 899; ++i) {
        if (i >= 100 && i < 400) continue;
        ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c);
    }
    ui::gpuTexture("t_new", 2, 2, countingPainter, &c);
    EXPECT_EQ(c.calls, 0);
    ui::gpuRenderTarget("a_rt", 2, 2, countingTarget, &targets, false);
    EXPECT_EQ(targets.calls, 1) << "a render target in use counts as used";
    // The 300 erased ones: not used in the last frame, the smallest keys among those.
    for (int i = 100; i < 400; ++i) {
        // Recreating the 300 brings the cache from 601 back to 901 slots within the frame, without
        // evicting, so each request must paint exactly once.
        const int before = c.calls;
        ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c);
        EXPECT_EQ(c.calls, before + 1) << slotKey(i) << " should have been evicted";
    }
}

// The playing screen's first frame of a 10 x 11 puzzle asks for 111 textures; the cache held
// 899 before it.
TEST_F(GpuTest, EveryTextureOfAFrameStaysValidUntilTheFrameEnds) {
    Counter c;
    for (int i = 0; i < 899; ++i) ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c);
    ui::gpuBeginFrame();
    // Marks all old slots as used in the previous frame, so the next frame starts with a full but
    // permitted cache.
    for (int i = 0; i < 899; ++i) ui::gpuTexture(slotKey(i), 2, 2, countingPainter, &c);

    ui::gpuBeginFrame();
    std::vector<std::string> keys;
    std::vector<SDL_Texture*> given;
    for (int i = 0; i < 111; ++i) {
        // The prefix keeps these keys apart from the cached ones, so each is a new slot and the
        // cache grows to 1010 within one frame.
        keys.push_back("u" + slotKey(i));
        given.push_back(ui::gpuTexture(keys.back(), 2, 2, countingPainter, &c));
        ASSERT_NE(given.back(), nullptr);
    }
    // Asked again in the same frame, every key is still cached.
    c.calls = 0;
    for (const std::string& key : keys) ui::gpuTexture(key, 2, 2, countingPainter, &c);
    ASSERT_EQ(c.calls, 0) << "textures handed out in this frame were destroyed";
    SDL_ClearError();
    for (SDL_Texture* t : given) {
        // A failed copy would mean that SDL no longer accepts a pointer handed out earlier in this
        // frame.
        EXPECT_EQ(SDL_RenderCopy(renderer, t, nullptr, nullptr), 0) << SDL_GetError();
    }
}

TEST_F(GpuTest, RenderTargetPaintsOnCreateAndOnRedrawOnly) {
    Counter c;
    SDL_Texture* t = ui::gpuRenderTarget("rt", 16, 8, countingTarget, &c, false);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(ui::gpuRenderTarget("rt", 16, 8, countingTarget, &c, false), t);
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(ui::gpuRenderTarget("rt", 16, 8, countingTarget, &c, true), t);
    EXPECT_EQ(c.calls, 2);
    // Painting switches the renderer to the texture; afterwards the default target must be back,
    // or later draws would land in the texture.
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr);
    // A changed height alone forces a repaint, although redraw is false.
    SDL_Texture* bigger = ui::gpuRenderTarget("rt", 16, 9, countingTarget, &c, false);
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(c.calls, 3);
    // The size check comes before the redraw flag, so an empty target does not call the painter.
    EXPECT_EQ(ui::gpuRenderTarget("rt", 0, 9, countingTarget, &c, true), nullptr);
    EXPECT_EQ(c.calls, 3);
}

TEST_F(GpuTest, ShutdownLeavesNothingToDrawWith) {
    Counter c;
    ASSERT_NE(ui::gpuTexture("x", 2, 2, countingPainter, &c), nullptr);
    ui::gpuShutdown();
    EXPECT_EQ(ui::gpuRenderer(), nullptr);
    EXPECT_EQ(ui::gpuTexture("x", 2, 2, countingPainter, &c), nullptr);
    EXPECT_EQ(ui::gpuRenderTarget("y", 2, 2, countingTarget, &c, true), nullptr);
    // Without a renderer, drawing does nothing and leaves the count at 0.
    ui::gpuFillRect(0, 0, 4, 4, 0xFFFFFF, 1);
    EXPECT_EQ(ui::gpuDrawCalls(), 0);
    EXPECT_EQ(c.calls, 1);

    // Init works again after a shutdown, on the same renderer, and TearDown then shuts the layer
    // down a second time.
    ui::gpuInit(renderer);
    EXPECT_EQ(ui::gpuRenderer(), renderer);
    ASSERT_NE(ui::gpuTexture("x", 2, 2, countingPainter, &c), nullptr);
    EXPECT_EQ(c.calls, 2);  // the cache was emptied, so the key is painted anew
}

}  // namespace
