// The rectangle algebra of the still target: which tiles the drawings cover, how far a box
// reaches in device pixels.
#include "ui/still_compositor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The expected numbers work out with 64 pixel tiles. The box from 100 to 110 lies in the tile 64
// to 128, and one more tile on each side gives 0 to 192. At scale 2 it spans 200 to 220, in the
// tile 192 to 256, which gives 128 to 320.
TEST(StillCompositor, CoveredAreasTakeTheTilesAroundEachBoxMergedAndCutToTheTarget) {
    const struct {
        const char* name;
        std::vector<ui::BlitBox> boxes;
        int w, h;
        double scale;
        std::vector<SDL_Rect> areas;
    } cases[] = {
        {"one box and a tile around it", {{100, 100, 110, 110}}, 640, 480, 1, {{0, 0, 192, 192}}},
        {"the display scale", {{100, 100, 110, 110}}, 640, 480, 2, {{128, 128, 192, 192}}},
        {"two columns apart",
         {{10, 10, 20, 20}, {500, 10, 510, 20}},
         640,
         480,
         1,
         {{0, 0, 128, 128}, {384, 0, 192, 128}}},
        {"rows of the same span merge",
         {{10, 10, 20, 20}, {10, 150, 20, 160}},
         640,
         480,
         1,
         {{0, 0, 128, 256}}},
        {"cut at the target's edge", {{90, 90, 99, 99}}, 100, 100, 1, {{0, 0, 100, 100}}},
        {"nothing drawn", {}, 640, 480, 1, {}},
    };
    for (const auto& c : cases) {
        const std::vector<SDL_Rect> got = ui::coveredAreas(c.boxes, c.w, c.h, c.scale);
        // Stops here on a wrong count, as the loop below indexes the expected areas by the
        // result's size. Areas are compared by position, so their order counts too.
        ASSERT_EQ(got.size(), c.areas.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(same(got[i], c.areas[i])) << c.name << ": " << got[i].x << "," << got[i].y
                                                  << " " << got[i].w << "x" << got[i].h;
        }
    }
}

TEST(StillCompositor, DeviceSpanRoundsOutwardsWithTwoPixelsForAntialiasing) {
    // Across, 20.4 to 60.2 rounds to 20 and 61, then two pixels each way give 18 to 63, a width of
    // 45.
    EXPECT_TRUE(same(ui::deviceSpan({10.2, 20.7, 30.1, 40.5}, 2), SDL_Rect{18, 39, 45, 44}));
    EXPECT_TRUE(
        same(ui::deviceBounds({{10, 10, 20, 20}, {40, 5, 50, 15}}, 1), SDL_Rect{8, 3, 44, 19}));
    // Without boxes the width is zero.
    EXPECT_EQ(ui::deviceBounds({}, 1).w, 0);
}

}  // namespace
