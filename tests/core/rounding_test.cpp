/*
 * Pins down two decimal roundings: down to a number of places, and to the nearest with ties going
 * to even. The finite cases sit in tables, and a loop compares each result exactly, so being one
 * float step off is a failure. Rounding down takes a double and goes by its first 15 significant
 * decimal digits, while rounding to the nearest takes a float and scales it in double precision.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/game_model.h"
#include "core/rounding.h"

namespace {

struct FloorCase {
    const char* what;
    double value;
    int places;
    float expected;
};

TEST(FloorTest, RoundsDownInDecimalArithmetic) {
    const FloorCase cases[] = {
        {"float 0.29 is 0.28999999", 0.29f, 2, 0.28f},
        {"already on the grid", 0.5, 2, 0.5f},
        {"whole number", 3.0, 2, 3.0f},
        {"whole number, no places", 146.0, 0, 146.0f},
        {"1024 / 7 in float", 1024.0f / 7.0f, 2, 146.28f},
        {"5.62 / 7 in float", 5.62f / 7.0f, 2, 0.8f},
        // Doubles that sit just below their decimal spelling are not pushed down.
        {"0.57 (56.99999... when scaled in binary)", 0.57, 2, 0.57f},
        {"1.15 (114.99999... when scaled in binary)", 1.15, 2, 1.15f},
        // 15 significant digits are kept; a 16th is rounded away first.
        {"fifteen digits kept", 0.569999999999999, 2, 0.56f},
        {"sixteenth digit rounded away", 0.5699999999999996, 2, 0.57f},
        {"more places", 0.123456, 4, 0.1234f},
        {"no places", 3.99, 0, 3.0f},
        {"large value", 123456.789, 2, 123456.78f},
        {"huge value is left alone", 1e20, 2, 1e20f},
        {"small positive goes to zero", 0.004, 2, 0.0f},
        {"far below the last place", 1e-20, 2, 0.0f},
        // Negative values go towards minus infinity.
        {"negative", -0.005, 2, -0.01f},
        {"negative, more digits", -1.234, 2, -1.24f},
        {"negative, on the grid", -1.25, 2, -1.25f},
        {"negative whole number", -2.0, 2, -2.0f},
        {"negative, no places", -2.5, 0, -3.0f},
        {"small negative", -0.004, 2, -0.01f},
        {"tiny negative", -1e-20, 2, -0.01f},
        {"zero", 0.0, 2, 0.0f},
    };
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.what);
        // floorDecimal and GameModel::Floor must agree on every row, so a change to one has to
        // keep the other in step.
        EXPECT_EQ(floorDecimal(c.value, c.places), c.expected);
        EXPECT_EQ(GameModel::Floor(c.value, c.places), c.expected);
    }
}

TEST(FloorTest, NonFiniteValuesPassThrough) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(floorDecimal(inf, 2), std::numeric_limits<float>::infinity());
    EXPECT_EQ(floorDecimal(-inf, 2), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ can't be used here.
    EXPECT_TRUE(std::isnan(floorDecimal(std::numeric_limits<double>::quiet_NaN(), 2)));
}

// The value is a float, so a literal such as 0.1175 is already rounded to single precision before
// the function gets it.
struct RoundCase {
    float value;
    int places;
    float expected;
};

// 0.5625 at three places scales to 562.5 and goes down to the even 562, while 0.1875 scales to
// 187.5 and goes up to 188. Rounding halves away from zero would give 0.563 and turn -2.5 into -3.
TEST(RoundToDecimalsTest, ExactTiesGoToEven) {
    // Each value times 10^places is exactly n + 0.5 in binary.
    const RoundCase cases[] = {
        {0.5625f, 3, 0.562f}, {0.0625f, 3, 0.062f}, {0.1875f, 3, 0.188f}, {0.4375f, 3, 0.438f},
        {0.125f, 2, 0.12f},   {0.375f, 2, 0.38f},   {0.25f, 1, 0.2f},     {0.75f, 1, 0.8f},
        {0.5f, 0, 0.0f},      {1.5f, 0, 2.0f},      {2.5f, 0, 2.0f},      {-2.5f, 0, -2.0f},
        {-0.5625f, 3, -0.562f},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        EXPECT_EQ(roundToDecimals(c.value, c.places), c.expected);
    }
}

TEST(RoundToDecimalsTest, ScalesInDoublePrecision) {
    const RoundCase cases[] = {
        // float 0.1175 is 0.11749999970...; in single precision ×1000 would be exactly
        // 117.5 and give 0.118.
        {0.1175f, 3, 0.117f},
        // float 0.0185 is 0.01850000023...; in single precision it would be the tie
        // 18.5 and give 0.018.
        {0.0185f, 3, 0.019f},
        // Not ties at all once held as floats.
        {0.5635f, 3, 0.563f},  // 0.56349998
        {0.45f, 3, 0.45f},     // 0.44999999
        {1234.5678f, 2, 1234.57f},
        {1.0f / 3.0f, 3, 0.333f},
        {-2.0f / 3.0f, 3, -0.667f},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        EXPECT_EQ(roundToDecimals(c.value, c.places), c.expected);
    }
}

}  // namespace
