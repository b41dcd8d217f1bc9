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

}  // namespace
}  // namespace kel
