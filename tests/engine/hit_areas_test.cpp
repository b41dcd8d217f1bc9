// Hit areas: arts grown to a fingertip's size and split between neighbours.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/hit_areas.h"

namespace kel {
namespace {

// Far larger than the arts in the tests that use it, so the screen's edge plays no part there.
const Bounds kScreen{-100, -100, 100, 100};

// Shared edges count as inside, since an area may end exactly where its art does.
bool inside(const Bounds& inner, const Bounds& outer) {
    return inner.minX >= outer.minX && inner.maxX <= outer.maxX && inner.minY >= outer.minY && inner.maxY <= outer.maxY;
}
bool near(const Bounds& a, const Bounds& b) {
    // Allows for float rounding when areas have been moved or split.
    const auto close = [](float x, float y) { return std::abs(x - y) < 1e-5f; };
    return close(a.minX, b.minX) && close(a.minY, b.minY) && close(a.maxX, b.maxX) && close(a.maxY, b.maxY);
}
// Areas that merely touch do not overlap. Split neighbours share their dividing line, so a
// comparison that included equality would reject them.
bool overlap(const Bounds& a, const Bounds& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// The first art has its centre at 0.25 and needs a side of 2, which gives -0.75 to 1.25 both ways.
// The second is 3 wide but 1 high, so only its height grows, by 0.5 on each side.
TEST(HitAreas, GrowSmallArtsAroundTheirCentreAndLeaveLargeOnesAsTheyAre) {
    const std::vector<Bounds> arts{{0, 0, 0.5f, 0.5f}, {10, 10, 13, 11}, {-5, -5, -2, -2}};
    const auto areas = hitAreas(arts, 2, kScreen);
    EXPECT_EQ(areas[0], (Bounds{-0.75f, -0.75f, 1.25f, 1.25f}));
    EXPECT_EQ(areas[1], (Bounds{10, 9.5f, 13, 11.5f})) << "only the short side grows";
    EXPECT_EQ(areas[2], arts[2]);
}

// Centred on its art, the first area would span -3.3 to -2.3 and 4.3 to 5.3. It is moved back onto
// the screen at full size, not cut.
TEST(HitAreas, AnAreaThatWouldLeaveTheScreenLiesBesideItsArtInstead) {
    const Bounds screen{-3, -5, 3, 5};
    const std::vector<Bounds> arts{{-3, 4.6f, -2.6f, 5}, {2, -1, 3, 1}, {-1, -0.1f, 1, 0.1f}};
    const auto areas = hitAreas(arts, 1, screen);
    EXPECT_TRUE(near(areas[0], {-3, 4, -2, 5})) << "a corner button's";
    EXPECT_TRUE(near(areas[1], {2, -1, 3, 1})) << "large enough";
    EXPECT_TRUE(near(areas[2], {-1, -0.5f, 1, 0.5f}));
}

// In the first case the centres are at 0.5 and 2, so the line falls at 1.25. In the second,
// halfway would be 2.75, inside the large art, so the line moves to its edge at 0.4. Arts that
// overlap cannot both stay whole: the line at 0.8 cuts into each.
TEST(HitAreas, NeighboursSplitTheSpaceBetweenThemWithoutCuttingEitherArt) {
    const struct {
        const char* what;
        Bounds a, b;
        Bounds areaA, areaB;
    } cases[] = {
        {"side by side, halfway between centres", {0, 0, 1, 1}, {1.5f, 0, 2.5f, 1}, {-0.5f, -0.5f, 1.25f, 1.5f},
         {1.25f, -0.5f, 3, 1.5f}},
        {"a large art beside a small one: the line stops at the large art's edge", {0, 0, 0.2f, 0.2f},
         {0.4f, -3, 10.4f, 3}, {-0.9f, -0.9f, 0.4f, 1.1f}, {0.4f, -3, 10.4f, 3}},
        {"one above the other", {0, 0, 1, 1}, {0, 1.2f, 1, 2.2f}, {-0.5f, -0.5f, 1.5f, 1.1f}, {-0.5f, 1.1f, 1.5f, 2.7f}},
        {"arts that overlap split halfway between centres", {0, 0, 1, 1}, {0.6f, 0.1f, 1.6f, 1.1f},
         {-0.5f, -0.5f, 0.8f, 1.5f}, {0.8f, -0.4f, 2.1f, 1.6f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto areas = hitAreas({c.a, c.b}, 2, kScreen);
        EXPECT_TRUE(near(areas[0], c.areaA));
        EXPECT_TRUE(near(areas[1], c.areaB));
        EXPECT_FALSE(overlap(areas[0], areas[1]));
    }
}

// A crowd of small arts apart from one another, as buttons and items lie: every area
// holds its art, no two areas overlap, and an art with room around it gets its full size.
TEST(HitAreas, ACrowdOfArtsGetsDisjointAreasThatHoldTheirArts) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(0, 40), side(0.2f, 1.5f);
    std::vector<Bounds> arts;
    // Draws again whenever a new art would overlap an earlier one, so the areas can be both
    // disjoint and large enough to hold their arts.
    while (arts.size() < 150) {
        const float x = place(random), y = place(random);
        const Bounds art{x, y, x + side(random), y + side(random)};
        bool apart = true;
        for (const Bounds& other : arts) apart = apart && !overlap(art, other);
        if (apart) arts.push_back(art);
    }
    const float minSide = 1.2f;
    const auto areas = hitAreas(arts, minSide, kScreen);
    int full = 0;
    for (std::size_t i = 0; i < arts.size(); ++i) {
        EXPECT_TRUE(inside(arts[i], areas[i])) << i;
        for (std::size_t j = i + 1; j < arts.size(); ++j) EXPECT_FALSE(overlap(areas[i], areas[j])) << i << " " << j;
        // The tolerance keeps an area of full size from being missed through rounding.
        full += areas[i].width() >= minSide - 1e-5f && areas[i].height() >= minSide - 1e-5f ? 1 : 0;
    }
    EXPECT_GT(full, 75) << "most have room for a fingertip";
}

}  // namespace
}  // namespace kel
