#include "platform/sdl/row_stretch.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/sdl_handles.h"

namespace kel {
namespace {

SurfacePtr noisePicture(int w, int h, std::mt19937& random) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = static_cast<Uint32>(random());
    }
    return s;
}

// Fed row by row, the picture comes out as SDL_SoftStretchLinear makes it of the whole,
// byte for byte: smaller and larger, odd sizes, one way only, the background's own.
TEST(RowStretch, GivesSdlsLinearScalingOfTheWholePicture) {
    struct Case {
        int sw, sh, dw, dh;
    };
    const Case cases[] = {{1080, 1920, 539, 960}, {1080, 1920, 720, 1280}, {1080, 1920, 1440, 2560},
                          {2, 2, 7, 5},           {5, 3, 2, 2},           {17, 31, 17, 9},
                          {9, 4, 23, 4},          {300, 200, 301, 199},   {64, 64, 3, 200}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh);
        const SurfacePtr source = noisePicture(c.sw, c.sh, random);
        SurfacePtr expected(SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), nullptr, expected.get(), nullptr), 0) << SDL_GetError();
        SurfacePtr streamed(SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888));
        RowStretch stretch(c.sw, c.sh, streamed.get());
        for (int y = 0; y < c.sh; ++y)
            stretch.add(reinterpret_cast<const Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch));
        EXPECT_TRUE(stretch.done());
        int differing = 0;
        for (int y = 0; y < c.dh; ++y)
            for (int x = 0; x < c.dw; ++x) {
                const auto at = [&](const SDL_Surface* s) {
                    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
                };
                differing += at(expected.get()) != at(streamed.get());
            }
        EXPECT_EQ(differing, 0);
    }
}

// A block of a part of a picture scaled, made from the source pixels it names alone,
// is the block of SDL_SoftStretchLinear scaling that part whole: blocks at the edges,
// inside, one pixel, the whole; parts that are the whole picture and inner ones.
TEST(PartStretch, GivesTheBlockOfSdlsLinearScalingOfThePart) {
    struct Case {
        SDL_Rect part;
        int dw, dh;
        SDL_Rect block;
    };
    const Case cases[] = {
        {{0, 0, 300, 200}, 1081, 721, {0, 0, 1081, 721}},  {{0, 0, 300, 200}, 1081, 721, {0, 0, 40, 30}},
        {{0, 0, 300, 200}, 1081, 721, {1041, 691, 40, 30}}, {{0, 0, 300, 200}, 1081, 721, {500, 300, 1, 1}},
        {{0, 0, 300, 200}, 97, 61, {10, 0, 87, 61}},       {{37, 11, 120, 90}, 250, 250, {0, 200, 250, 50}},
        {{37, 11, 120, 90}, 250, 250, {123, 7, 64, 201}},  {{5, 5, 2, 2}, 9, 13, {0, 0, 9, 13}},
        {{0, 0, 300, 200}, 300, 57, {100, 20, 150, 37}},   {{290, 190, 10, 10}, 3, 3, {1, 1, 2, 2}},
    };
    std::mt19937 random(11);
    const SurfacePtr source = noisePicture(300, 200, random);
    const auto pixels = [](const SDL_Surface* s) { return static_cast<const Uint32*>(s->pixels); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.part.x << "," << c.part.y << " " << c.part.w << "x" << c.part.h
                                        << " -> " << c.dw << "x" << c.dh << ", block at " << c.block.x << ","
                                        << c.block.y);
        SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, c.dw, c.dh, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Rect part = c.part;
        ASSERT_EQ(SDL_SoftStretchLinear(source.get(), &part, whole.get(), nullptr), 0) << SDL_GetError();
        PartStretch stretch(c.part.w, c.part.h, c.dw, c.dh, c.block);
        const SDL_Rect& needed = stretch.sourceNeeded();
        ASSERT_GE(needed.x, 0);
        ASSERT_GE(needed.y, 0);
        ASSERT_LE(needed.x + needed.w, c.part.w);
        ASSERT_LE(needed.y + needed.h, c.part.h);
        // Only the needed pixels, copied out on their own: any other read would show.
        std::vector<Uint32> from(static_cast<std::size_t>(needed.w) * needed.h);
        for (int y = 0; y < needed.h; ++y)
            for (int x = 0; x < needed.w; ++x)
                from[static_cast<std::size_t>(y) * needed.w + x] =
                    pixels(source.get())[(c.part.y + needed.y + y) * (source->pitch / 4) + c.part.x + needed.x + x];
        std::vector<Uint32> block(static_cast<std::size_t>(c.block.w) * c.block.h);
        stretch.write(from.data(), needed.w, block.data(), c.block.w);
        int differing = 0;
        for (int y = 0; y < c.block.h; ++y)
            for (int x = 0; x < c.block.w; ++x)
                differing += block[static_cast<std::size_t>(y) * c.block.w + x] !=
                             pixels(whole.get())[(c.block.y + y) * (whole->pitch / 4) + c.block.x + x];
        EXPECT_EQ(differing, 0);
    }
}

// SDL's plain C scaler (the page's) rounds after weighing down the rows and again across,
// its SSE2 one once: a 2 × 2 picture scaled to 4 × 4, worked out by hand from each, block
// by block.
TEST(PartStretch, RoundsAsEachOfSdlsScalersRounds) {
    const Uint32 grey[] = {0x00000000, 0xffffffff, 0x03030303, 0xc8c8c8c8};  // 0, 255 over 3, 200
    const int eachWay[4][4] = {{0, 63, 191, 255}, {0, 60, 180, 241}, {2, 54, 160, 213}, {3, 52, 150, 200}};
    const int once[4][4] = {{0, 63, 191, 255}, {0, 60, 181, 241}, {2, 55, 160, 213}, {3, 52, 150, 200}};
    for (const auto& [rounding, expected] : {std::pair{LinearRounding::EachWay, &eachWay}, std::pair{LinearRounding::Once, &once}})
        for (const SDL_Rect block : {SDL_Rect{0, 0, 4, 4}, SDL_Rect{1, 1, 2, 2}, SDL_Rect{2, 0, 2, 3}}) {
            PartStretch stretch(2, 2, 4, 4, block, rounding);
            const SDL_Rect& needed = stretch.sourceNeeded();
            ASSERT_EQ(needed.w, 2);
            Uint32 out[16];
            stretch.write(grey + needed.y * 2, 2, out, block.w);
            for (int y = 0; y < block.h; ++y)
                for (int x = 0; x < block.w; ++x) {
                    const int want = (*expected)[block.y + y][block.x + x];
                    EXPECT_EQ(out[y * block.w + x], static_cast<Uint32>(want) * 0x01010101u)
                        << (rounding == LinearRounding::Once ? "once" : "each way") << " at " << block.x + x << ","
                        << block.y + y;
                }
        }
}

}  // namespace
}  // namespace kel
