// Which tiles of the frame layer hold anything: every non-zero pixel must be covered, since
// the rest is neither uploaded nor blended, and the padding after each row is never read.
#include "app/inked_tiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kW = 200;
constexpr int kH = 150;
constexpr int kStride = 208;

struct Ink {
    int x, y;
    uint32_t pixel;
};

bool same(const std::vector<app::PixelRect>& a, const std::vector<app::PixelRect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) {
            return false;
        }
    }
    return true;
}

std::vector<uint32_t> canvas(const std::vector<Ink>& inks) {
    // The padding is inked on purpose: reading it would show up as a tile too many.
    std::vector<uint32_t> pixels(static_cast<size_t>(kStride) * kH, 0);
    for (int y = 0; y < kH; ++y) {
        for (int x = kW; x < kStride; ++x) pixels[static_cast<size_t>(y) * kStride + x] = ~0u;
    }
    for (const Ink& i : inks) pixels[static_cast<size_t>(i.y) * kStride + i.x] = i.pixel;
    return pixels;
}

TEST(InkedTiles, CoverEveryInkedPixelByTheTilesAroundIt) {
    const struct {
        const char* what;
        std::vector<Ink> inks;
        std::vector<app::PixelRect> want;
    } cases[] = {
        {"nothing drawn", {}, {}},
        {"first pixel", {{0, 0, 0xFF000000}}, {{0, 0, 64, 64}}},
        {"last pixel, in a tile cut at both edges", {{199, 149, 0xFF102030}}, {{192, 128, 8, 22}}},
        {"only alpha", {{70, 100, 0x01000000}}, {{64, 64, 64, 64}}},
        {"neighbours merge", {{10, 5, 1}, {100, 60, 1}}, {{0, 0, 128, 64}}},
        {"a gap keeps them apart", {{10, 5, 1}, {130, 5, 1}}, {{0, 0, 64, 64}, {128, 0, 64, 64}}},
        {"rows of tiles stay apart", {{5, 63, 1}, {5, 64, 1}}, {{0, 0, 64, 64}, {0, 64, 64, 64}}},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> pixels = canvas(c.inks);
        EXPECT_TRUE(same(app::inkedTiles(pixels.data(), kStride, kW, kH), c.want)) << c.what;
    }
}

TEST(InkedTiles, AnEmptyLayerHasNone) {
    EXPECT_TRUE(app::inkedTiles(nullptr, 0, 0, 0).empty());
}

}  // namespace
