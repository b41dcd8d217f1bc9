// The inspector prints floats as the shortest decimal that reads back; builds whose
// C++ library cannot print floats use the round-trip fallback, which must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "platform/engine/inspector.h"

namespace {

float fromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(ShortestFloat, RoundTripFallbackAgreesWithTheLibrary) {
    const float table[] = {0.0f, -0.0f, 1.0f, 0.1f, 0.843f, -2.5f, 1.0f / 3, 3.4028235e38f, 1.17549435e-38f,
                           1.0e-45f, 16777216.0f, 16777217.0f, 0.3f * 3, 5.0f / 1080, 8.5e-8f, 2.0f / 3 * 1920};
    for (const float v : table) {
        EXPECT_EQ(kel::shortestByRoundTrip(v), kel::shortest(v)) << v;
        EXPECT_EQ(static_cast<float>(kel::shortest(v)), v) << v;
    }
    // Every power of two (where the gap below is half the gap above) and random bit patterns.
    std::mt19937 random(12);
    for (int e = 1; e < 255; ++e) {
        const float v = fromBits(static_cast<std::uint32_t>(e) << 23);
        EXPECT_EQ(kel::shortestByRoundTrip(v), kel::shortest(v)) << v;
    }
    for (int i = 0; i < 100000; ++i) {
        const float v = fromBits(static_cast<std::uint32_t>(random()));
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(kel::shortestByRoundTrip(v), kel::shortest(v)) << v;
    }
}

}  // namespace
