// The software drawer's own copies against SDL's blitter, which the screenshots were
// first drawn with: the same pixels for untinted, tinted and faded copies, clipped.
#include <SDL.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/sdl/pixel_copy.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/upload_surface.h"

namespace kel {
namespace {

SurfacePtr surface(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat)); }

// Random pixels with many clear and solid ones among them; opaque for a target.
void fill(SDL_Surface* s, std::uint32_t seed, bool target) {
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        Uint32 v = seed;
        if (i % 5 == 0) v |= 0xff000000u;
        if (i % 7 == 0) v &= 0x00ffffffu;
        p[i] = target ? (v | 0xff000000u) : v;
    }
}

struct CopyCase {
    const char* what;
    Uint8 r, g, b, a;
    int dx, dy;  // where the 40 × 30 block lands on the 64 × 48 target
};

class PixelCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PixelCopyTest, GivesSdlsBlendedPixels) {
    const CopyCase c = GetParam();
    SurfacePtr from = surface(50, 40), ours = surface(64, 48), sdls = surface(64, 48);
    fill(from.get(), 7, false);
    fill(ours.get(), 11, true);
    fill(sdls.get(), 11, true);
    const AlphaRuns runs(from.get(), false);
    copyPixels(from.get(), runs, 5, 4, 40, 30, ours.get(), c.dx, c.dy, c.r, c.g, c.b, c.a);

    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(from.get(), c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(from.get(), c.a);
    SDL_Rect source{5, 4, 40, 30}, dest{c.dx, c.dy, 40, 30};
    SDL_BlitSurface(from.get(), &source, sdls.get(), &dest);

    const auto* a = static_cast<const Uint32*>(ours->pixels);
    const auto* b = static_cast<const Uint32*>(sdls->pixels);
    int differing = 0;
    for (int i = 0; i < 64 * 48; ++i) differing += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Copies, PixelCopyTest,
                         ::testing::Values(CopyCase{"plain", 255, 255, 255, 255, 10, 8},
                                           CopyCase{"faded", 255, 255, 255, 77, 10, 8},
                                           CopyCase{"tinted", 200, 180, 90, 255, 10, 8},
                                           CopyCase{"tinted and faded", 128, 255, 40, 200, 3, 2},
                                           CopyCase{"clipped left and top", 255, 255, 255, 255, -12, -9},
                                           CopyCase{"clipped right and bottom", 90, 90, 255, 128, 40, 30}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(UploadSurface, ClearPixelsTakeTheColourOfSolidNeighboursWithinTwoPixels) {
    Texture t(5, 1);
    t.pixels()[0] = {200, 100, 50, 255};  // then four clear black pixels to its right
    const UploadSurface up = makeUploadSurface(t);
    SurfacePtr owned(up.surface);
    const auto* p = static_cast<const Uint32*>(up.surface->pixels);
    EXPECT_FALSE(up.opaque);
    EXPECT_EQ(p[0], 0xffc86432u);
    EXPECT_EQ(p[1], 0x00c86432u) << "first pass: the solid neighbour alone";
    EXPECT_EQ(p[2], 0x00c86432u) << "second pass: the coloured clear neighbour";
    EXPECT_EQ(p[3], 0x00000000u) << "beyond two pixels nothing changes";
}

}  // namespace
}  // namespace kel
