#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/edge_padding.h"
#include "platform/engine/texture.h"

namespace kel {
namespace {

bool transparentBlack(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 0; }

// The rule as it reads, one pixel at a time over a copy of the picture before the pass.
void padByTheRule(std::vector<Pixel>& pixels, int w, int h) {
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<Pixel> before = pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (before[y * w + x].a != 0) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int ny = y - 1; ny <= y + 1; ++ny)
                    for (int nx = x - 1; nx <= x + 1; ++nx) {
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const Pixel& q = before[ny * w + nx];
                        if (transparentBlack(q)) continue;
                        r += q.r, g += q.g, b += q.b, ++n;
                    }
                if (n) pixels[y * w + x] = {std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 0};
            }
    }
}

TEST(EdgePadding, OnePixelColoursTwoRingsAroundIt) {
    const int w = 7, h = 7;
    std::vector<Pixel> pixels(w * h);
    pixels[3 * w + 3] = {200, 100, 50, 255};
    padClearPixels(pixels.data(), w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
            const Pixel p = pixels[y * w + x];
            if (ring == 0) EXPECT_TRUE(p == (Pixel{200, 100, 50, 255}));
            else if (ring <= 2) EXPECT_TRUE(p == (Pixel{200, 100, 50, 0})) << x << "," << y;
            else EXPECT_TRUE(transparentBlack(p)) << x << "," << y;
        }
}

// Pictures like painted labels (visible strokes far apart on nothing, some clear
// pixels with colours of their own, partly clear edges, pixels at the borders),
// padded as the rule says, in many shapes.
TEST(EdgePadding, PadsAsTheRuleSaysOnSparseAndDensePictures) {
    std::mt19937 random(20);
    for (const auto& [w, h, visible] : {std::tuple{1, 1, 1}, {1, 9, 3}, {9, 1, 3}, {2, 2, 1}, {40, 30, 5},
                                        {64, 64, 60}, {97, 13, 400}, {120, 80, 2000}, {33, 47, 1551}}) {
        std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h);
        for (int i = 0; i < visible; ++i) {
            Pixel& p = pixels[random() % pixels.size()];
            const auto c = [&] { return static_cast<std::uint8_t>(random() % 256); };
            const int kind = static_cast<int>(random() % 4);
            p = {c(), c(), c(), kind == 0 ? std::uint8_t(0) : kind == 1 ? c() : std::uint8_t(255)};
        }
        std::vector<Pixel> expected = pixels;
        padByTheRule(expected, w, h);
        padClearPixels(pixels.data(), w, h);
        EXPECT_TRUE(pixels == expected) << w << "×" << h << " with " << visible;
    }
}

// A picture painted again in some columns (at either end, in the middle, everywhere,
// nowhere), padded again from the earlier one: the same as padding it whole.
TEST(EdgePadding, PaddingAgainWhereColumnsChangedGivesTheWholePadding) {
    std::mt19937 random(7);
    const auto c = [&] { return static_cast<std::uint8_t>(random() % 256); };
    const auto paint = [&](std::vector<Pixel>& pixels, int w, int x0, int x1, int visible) {
        for (int i = 0; i < visible; ++i) {
            const std::size_t y = random() % (pixels.size() / w);
            const int x = x0 + static_cast<int>(random() % static_cast<unsigned>(x1 - x0));
            pixels[y * w + x] = {c(), c(), c(), random() % 3 == 0 ? c() : std::uint8_t(255)};
        }
    };
    const int w = 60, h = 12;
    for (const auto& [x0, x1] : {std::pair{0, 1}, {0, 5}, {20, 23}, {30, 31}, {55, 60}, {59, 60}, {0, 60}, {3, 3}}) {
        std::vector<Pixel> before(w * h);
        paint(before, w, 0, w, 200);
        std::vector<Pixel> after = before;
        if (x1 > x0) {
            for (int y = 0; y < h; ++y) std::fill_n(after.begin() + y * w + x0, x1 - x0, Pixel{});
            paint(after, w, x0, x1, (x1 - x0) * 3);
        }
        std::vector<Pixel> beforePadded = before;
        padClearPixels(beforePadded.data(), w, h);
        std::vector<Pixel> expected = after;
        padClearPixels(expected.data(), w, h);
        padClearPixelsAgain(before.data(), beforePadded.data(), after.data(), w, h);
        EXPECT_TRUE(after == expected) << "columns " << x0 << " to " << x1;
    }
}

}  // namespace
}  // namespace kel
