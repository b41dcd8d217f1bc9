#include "platform/sdl/sampled_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kel {
namespace {

constexpr std::uint32_t rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a = 255) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

constexpr std::uint32_t kRed = rgba(255, 0, 0), kBlue = rgba(0, 0, 255), kGreen = rgba(0, 255, 0);
constexpr std::uint32_t kGrey = rgba(9, 9, 9);

// A w × h target filled with grey, the sprite drawn within `within` (all of it when
// empty), from the picture `pixels` (its rows `pictureW` words apart).
std::vector<std::uint32_t> drawn(const SampledSprite& sprite, const std::vector<std::uint32_t>& pixels, int w, int h,
                                 SDL_Rect within = {0, 0, 0, 0}) {
    if (within.w == 0) within = {0, 0, w, h};
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * h, kGrey);
    const SampledDrawing drawing(sprite, within);
    const SDL_Rect& block = drawing.picturePixels();
    if (block.w <= 0) return target;
    std::vector<std::uint32_t> part;
    for (int y = block.y; y < block.y + block.h; ++y)
        for (int x = block.x; x < block.x + block.w; ++x) part.push_back(pixels[static_cast<std::size_t>(y) * sprite.pictureW + x]);
    drawing.draw(part.data(), block.w, target.data(), w, 0, 0);
    return target;
}

SampledSprite plain(SDL_FRect exact, SDL_Rect source, int pictureW, int pictureH) {
    return {exact, source, pictureW, pictureH, false, false, 255, 255, 255, 255, false};
}

bool near(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 1) return false;
    return true;
}

// Which pixels a sprite covers: those whose centres lie inside its rectangle, its edges
// placed at a sixteenth of a pixel; a centre on the left edge is inside, on the right
// edge outside, on the top edge outside and on the bottom edge inside.
TEST(SampledSprite, CoversThePixelsWhoseCentresItHolds) {
    struct Case {
        SDL_FRect exact;
        const char* rows;  // 4 × 3, '#' covered
    };
    const Case cases[] = {
        {{0, 0, 4, 3}, "####" "####" "####"},
        {{0.6f, 0.6f, 2.8f, 2.0f}, "...." ".##." ".##."},
        {{0.4f, 0.4f, 3.2f, 1.0f}, "####" "...." "...."},
        {{1.53f, 0.5f, 1.94f, 2.0f}, "...." ".##." ".##."},  // 1.5 to 3.5 across, 0.5 to 2.5 down
        {{0.97f, 0.97f, 1.06f, 1.06f}, "...." ".#.." "...."},  // 1 to 2 either way, once placed
        {{0.5f, 0, 0.01f, 3}, "...." "...." "...."},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> out = drawn(plain(c.exact, {0, 0, 1, 1}, 1, 1), {kRed}, 4, 3);
        std::string rows;
        for (std::uint32_t p : out) rows += p == kRed ? '#' : '.';
        EXPECT_EQ(rows, c.rows) << c.exact.x << ", " << c.exact.y << ", " << c.exact.w << ", " << c.exact.h;
    }
}

// Colours are sampled linearly at the texture coordinate of each pixel's centre: placed a
// quarter of a pixel off, scaled, mirrored, and from a part of a picture, whose
// neighbours outside the part are sampled too.
TEST(SampledSprite, SamplesLinearlyAtEachPixelsCentre) {
    struct Case {
        const char* what;
        SampledSprite sprite;
        std::vector<std::uint32_t> picture;
        std::vector<std::uint32_t> row;  // the target's 4 pixels
    };
    const std::vector<std::uint32_t> redBlue{kRed, kBlue};
    const Case cases[] = {
        {"whole pixels", plain({1, 0, 2, 1}, {0, 0, 2, 1}, 2, 1), redBlue, {kGrey, kRed, kBlue, kGrey}},
        // Pixel 1's centre samples 0.75 of the way from red to blue.
        {"a quarter off", plain({0.25f, 0, 2, 1}, {0, 0, 2, 1}, 2, 1), redBlue,
         {kRed, rgba(64, 0, 191), kGrey, kGrey}},
        {"twice as large", plain({0, 0, 4, 1}, {0, 0, 2, 1}, 2, 1), redBlue,
         {kRed, rgba(191, 0, 64), rgba(64, 0, 191), kBlue}},
        {"mirrored", {{1, 0, 2, 1}, {0, 0, 2, 1}, 2, 1, true, false, 255, 255, 255, 255, false}, redBlue,
         {kGrey, kBlue, kRed, kGrey}},
        {"a part, its neighbours sampled", plain({0, 0, 2, 1}, {1, 0, 1, 1}, 3, 1), {kRed, kGreen, kBlue},
         {rgba(64, 191, 0), rgba(0, 191, 64), kGrey, kGrey}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint32_t> out = drawn(c.sprite, c.picture, 4, 1);
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(near(out[x], c.row[x])) << c.what << ": pixel " << x << " is " << std::hex << out[x] << ", not "
                                                << c.row[x];
    }
}

// Tinted and blended as the GPU does: the colour times the tint, then source alpha over
// what is there (alpha: one, and one minus source alpha); a clear pixel leaves it; drawn
// without blending, the pixel is written as it is, alpha too.
TEST(SampledSprite, TintsAndBlendsOverWhatIsThere) {
    const std::uint32_t half = rgba(200, 100, 50, 128);
    SampledSprite sprite{{0, 0, 1, 1}, {0, 0, 1, 1}, 1, 1, false, false, 255, 128, 0, 255, true};
    // Over grey (9, 9, 9): red 200 × 128/255 + 9 × 127/255, green 100 × 128/255 × 128/255 + 9 × 127/255.
    EXPECT_TRUE(near(drawn(sprite, {half}, 1, 1)[0], rgba(105, 30, 4, 255)));
    sprite.a = 0;
    EXPECT_EQ(drawn(sprite, {half}, 1, 1)[0], kGrey);
    sprite.a = 255;
    sprite.blend = false;
    EXPECT_TRUE(near(drawn(sprite, {half}, 1, 1)[0], rgba(200, 50, 0, 128)));
}

// Drawn within a window rectangle, it reads only the picture pixels that part needs and
// gives the pixels a drawing of the whole gives there.
TEST(SampledSprite, APartDrawsAsTheWholeDoesThere) {
    std::vector<std::uint32_t> picture;
    for (int i = 0; i < 40 * 30; ++i) picture.push_back(rgba(i % 251, (i * 7) % 253, (i * 13) % 255, 128 + i % 128));
    SampledSprite sprite = plain({3.3f, 2.7f, 91.4f, 55.1f}, {4, 3, 33, 24}, 40, 30);
    sprite.blend = true;
    const SDL_Rect part{40, 20, 17, 9};
    const std::vector<std::uint32_t> whole = drawn(sprite, picture, 100, 60);
    const std::vector<std::uint32_t> inPart = drawn(sprite, picture, 100, 60, part);
    const SampledDrawing drawing(sprite, part);
    EXPECT_LT(drawing.picturePixels().w * drawing.picturePixels().h, 33 * 24 / 4);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h;
            const std::size_t i = static_cast<std::size_t>(y) * 100 + x;
            ASSERT_EQ(inPart[i], inside ? whole[i] : kGrey) << x << ", " << y;
        }
}

// Layers marked from the top down and drawn from the bottom up, each where nothing solid
// lies over it, give the pixels of every layer drawn: an opaque one written as it is, one
// solid inside and clear at its edges, one tinted at less than full alpha (which covers
// nothing), one tinted in colour alone, at fractions of a pixel and scaled.
TEST(SampledSprite, LayersLeftOutUnderSolidOnesChangeNothing) {
    std::vector<std::uint32_t> picture(20 * 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inner = x > 2 && x < 17 && y > 2 && y < 17;
            picture[y * 20 + x] = rgba(x * 12, y * 12, 99, inner ? 255 : (x + y) % 3 == 0 ? 0 : 90);
        }
    const SampledSprite layers[] = {
        {{0, 0, 40, 30}, {0, 0, 20, 20}, 20, 20, false, false, 255, 255, 255, 255, false},
        {{4.3f, 3.6f, 27.5f, 21.2f}, {0, 0, 20, 20}, 20, 20, false, false, 255, 255, 255, 255, true},
        {{9.9f, 7.2f, 14.1f, 11.7f}, {2, 2, 16, 16}, 20, 20, true, false, 255, 255, 255, 180, true},
        {{12.2f, 10.4f, 8.3f, 6.5f}, {0, 0, 20, 20}, 20, 20, false, true, 200, 255, 90, 255, true},
    };
    const SDL_Rect all{0, 0, 40, 30};
    std::vector<std::uint32_t> every(40 * 30, kGrey), some(40 * 30, kGrey);
    std::vector<std::uint16_t> cover(40 * 30, 0);
    for (const SampledSprite& layer : layers) SampledDrawing(layer, all).draw(picture.data(), 20, every.data(), 40, 0, 0);
    for (int i = 3; i >= 0; --i)
        SampledDrawing(layers[i], all).markCovered(picture.data(), 20, cover.data(), 40, 0, 0, static_cast<std::uint16_t>(i + 1));
    for (int i = 0; i < 4; ++i)
        SampledDrawing(layers[i], all).draw(picture.data(), 20, some.data(), 40, 0, 0, cover.data(), static_cast<std::uint16_t>(i + 1));
    EXPECT_EQ(some, every);
    // Most of the first layer is under the second's solid inside, or the fourth's.
    EXPECT_GT(std::count_if(cover.begin(), cover.end(), [](std::uint16_t c) { return c > 1; }), 200);
}

}  // namespace
}  // namespace kel
