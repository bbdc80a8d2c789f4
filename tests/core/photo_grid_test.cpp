#include "core/photo_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/level_photo.h"

namespace {

// Width over height from 1:3 to 3:1 in even steps of its logarithm, 3:2 and 4:3 among them.
std::vector<double> aspects() {
    std::vector<double> out = {1.5, 4.0 / 3, 0.75, 2.0 / 3};
    constexpr int kSteps = 240;
    for (int i = 0; i <= kSteps; ++i)
        out.push_back(std::exp(std::log(1.0 / 3) + i * std::log(9.0) / kSteps));
    return out;
}

double pieceShape(const core::Grid& g, double aspect) {
    return aspect * g.rows / g.cols;
}

TEST(PhotoGrid, CountsAreTheStepsPlayersKnow) {
    EXPECT_EQ(core::photoPieceCounts(), (std::vector<int>{24, 48, 96, 150, 300, 500, 750, 1000}));
}

TEST(PhotoGrid, KnownShapes) {
    struct Case {
        int count;
        double aspect;
        int rows;
        int cols;
    };
    const Case cases[] = {
        {1000, 1.5, 26, 39},
        {24, 1.5, 4, 6},
        {48, 0.75, 8, 6},
        {300, 0.75, 20, 15},
        {1000, 1.0, 32, 32},
        {150, 4.0 / 3, 11, 15},
        {24, 3.0, 3, 8},
        {24, 1.0 / 3, 8, 3},
        // A panorama far past 3:1 still gets two rows at least.
        {24, 20.0, 2, 13},
    };
    for (const Case& c : cases) {
        const core::Grid g = core::photoGrid(c.count, c.aspect);
        EXPECT_EQ(g.rows, c.rows) << c.count << " at " << c.aspect;
        EXPECT_EQ(g.cols, c.cols) << c.count << " at " << c.aspect;
    }
}

// Every count at every shape: about that many pieces, as near square as the count allows, a
// portrait photo cut in a portrait grid, and a grid the saved games accept.
TEST(PhotoGrid, EveryCountAtEveryShape) {
    struct Bound {
        int count;
        double worstShape;
    };
    const Bound bounds[] = {{24, 1.34},  {48, 1.18},   {96, 1.08},  {150, 1.07},
                            {300, 1.03}, {500, 1.025}, {750, 1.02}, {1000, 1.015}};
    for (const Bound& b : bounds) {
        for (double a : aspects()) {
            const core::Grid g = core::photoGrid(b.count, a);
            const int pieces = g.rows * g.cols;
            EXPECT_GE(pieces, 0.9 * b.count) << b.count << " at " << a;
            EXPECT_LE(pieces, 1.1 * b.count) << b.count << " at " << a;
            const double shape = pieceShape(g, a);
            EXPECT_LE(std::max(shape, 1 / shape), b.worstShape) << b.count << " at " << a;
            if (a < 1) {
                EXPECT_GE(g.rows, g.cols) << b.count << " at " << a;
            } else if (a > 1) {
                EXPECT_LE(g.rows, g.cols) << b.count << " at " << a;
            }
            const core::Grid turned = core::photoGrid(b.count, 1 / a);
            EXPECT_EQ(turned.rows, g.cols) << b.count << " at " << a;
            EXPECT_EQ(turned.cols, g.rows) << b.count << " at " << a;
            EXPECT_TRUE(core::isPhotoGrid(g.rows, g.cols)) << g.rows << " × " << g.cols;
        }
    }
}

TEST(PhotoGrid, OtherGridsAreNoPhotoGrids) {
    // Between the counts, past the last one, and a single row.
    EXPECT_FALSE(core::isPhotoGrid(5, 6));
    EXPECT_FALSE(core::isPhotoGrid(10, 11));
    EXPECT_FALSE(core::isPhotoGrid(30, 40));
    EXPECT_FALSE(core::isPhotoGrid(1, 24));
    // As square as 32 × 32 for a square photo, but farther from 1000 pieces.
    EXPECT_FALSE(core::isPhotoGrid(31, 31));
    EXPECT_FALSE(core::isPhotoGrid(100, 100));
    EXPECT_FALSE(core::isPhotoGrid(0, 0));
}

TEST(PhotoGrid, NearestCount) {
    EXPECT_EQ(core::nearestPhotoCount(0), 24);
    EXPECT_EQ(core::nearestPhotoCount(100), 96);
    EXPECT_EQ(core::nearestPhotoCount(1014), 1000);
    EXPECT_EQ(core::nearestPhotoCount(100000), 1000);
}

// A level's photo as a photo puzzle keeps clear of the level's own id, and only a level's
// photo id names a level.
TEST(LevelPhoto, IdsOfTheirOwn) {
    const core::Level& level = core::levels()[2];
    const std::string id = core::levelPhotoId(level);
    EXPECT_EQ(id, "picture-level3");
    EXPECT_EQ(core::levelByPhotoId(id), &level);
    EXPECT_EQ(core::levelById(id), nullptr);
    EXPECT_EQ(core::levelByPhotoId("level3"), nullptr);
    EXPECT_EQ(core::levelByPhotoId("picture-level99"), nullptr);
    EXPECT_EQ(core::levelByPhotoId("picture-"), nullptr);
}

}  // namespace
