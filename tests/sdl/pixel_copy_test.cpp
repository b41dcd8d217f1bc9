// The software drawer's own copies against SDL's blitter, which the screenshots were
// first drawn with: the same pixels for untinted, tinted and faded copies, clipped.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <webp/encode.h>

#include "platform/engine/asset_store.h"
#include "platform/sdl/pixel_copy.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/upload_surface.h"

namespace kel {
namespace {

// 32 bits a pixel, so the rows lie w × 4 bytes apart with no gap. fill() and the comparison in the
// copy test count on this when they index a surface's pixels as one flat array.
SurfacePtr surface(int w, int h) { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat)); }

// Random pixels with many clear and solid ones among them; opaque for a target.
void fill(SDL_Surface* s, std::uint32_t seed, bool target) {
    // Writes over w × h words in one sweep, without stepping by the pitch, so it suits only
    // surfaces as surface() makes them.
    auto* p = static_cast<Uint32*>(s->pixels);
    for (int i = 0; i < s->w * s->h; ++i) {
        // The product wraps at 32 bits, so a seed gives the same pixels on each run and two
        // surfaces filled from one seed start out equal.
        seed = seed * 1664525u + 1013904223u;
        Uint32 v = seed;
        if (i % 5 == 0) v |= 0xff000000u;
        // Runs after the solid step, so a pixel on both counts, such as number 35, ends clear.
        // Only the alpha goes: the colour bits stay random, so a copy that let a clear pixel's
        // colour through would show.
        if (i % 7 == 0) v &= 0x00ffffffu;
        p[i] = target ? (v | 0xff000000u) : v;
    }
}

// The four channels are the tint and the fade, 255 leaving a channel as it is. dx and dy may be
// negative or push the block over the far edge, which leaves the clipping to the copy.
struct CopyCase {
    const char* what;
    Uint8 r, g, b, a;
    int dx, dy;  // where the 40 × 30 block lands on the 64 × 48 target
};

class PixelCopyTest : public ::testing::TestWithParam<CopyCase> {};

TEST_P(PixelCopyTest, GivesSdlsBlendedPixels) {
    const CopyCase c = GetParam();
    // The block taken from the source starts at 5, 4 and ends before 45, 34, inside the 50 × 40
    // picture on each side, so a slip in the source offset brings in other random pixels instead
    // of going unnoticed.
    SurfacePtr from = surface(50, 40), ours = surface(64, 48), sdls = surface(64, 48);
    fill(from.get(), 7, false);
    fill(ours.get(), 11, true);
    // The same seed as for the other target: both copies must blend over equal pixels, or the
    // counts below would mean nothing.
    fill(sdls.get(), 11, true);
    const AlphaRuns runs(from.get(), false);
    copyPixels(from.get(), runs, 5, 4, 40, 30, ours.get(), c.dx, c.dy, c.r, c.g, c.b, c.a);

    // Blend mode, tint and fade are set on the source only once copyPixels has run, so that copy
    // can have them from its arguments alone.
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(from.get(), c.r, c.g, c.b);
    SDL_SetSurfaceAlphaMod(from.get(), c.a);
    // dest is a variable of its own because SDL writes the clipped rectangle back into it.
    SDL_Rect source{5, 4, 40, 30}, dest{c.dx, c.dy, 40, 30};
    SDL_BlitSurface(from.get(), &source, sdls.get(), &dest);

    const auto* a = static_cast<const Uint32*>(ours->pixels);
    const auto* b = static_cast<const Uint32*>(sdls->pixels);
    int differing = 0;
    // The mask drops the high byte, alpha, so only red, green and blue have to agree.
    for (int i = 0; i < 64 * 48; ++i) differing += (a[i] & 0xffffff) != (b[i] & 0xffffff);
    EXPECT_EQ(differing, 0);
}

// The clipped cases by numbers: at -12, -9 the block keeps its last 28 columns and 21 rows; at 40,
// 30 only its first 24 columns and 18 rows fit on the 64 × 48 target.
INSTANTIATE_TEST_SUITE_P(Copies, PixelCopyTest,
                         ::testing::Values(CopyCase{"plain", 255, 255, 255, 255, 10, 8},
                                           CopyCase{"faded", 255, 255, 255, 77, 10, 8},
                                           CopyCase{"tinted", 200, 180, 90, 255, 10, 8},
                                           CopyCase{"tinted and faded", 128, 255, 40, 200, 3, 2},
                                           CopyCase{"clipped left and top", 255, 255, 255, 255, -12, -9},
                                           CopyCase{"clipped right and bottom", 90, 90, 255, 128, 40, 30}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so "tinted and faded" becomes "tinted_and_faded".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(UploadSurface, ClearPixelsTakeTheColourOfSolidNeighboursWithinTwoPixels) {
    Texture t(5, 1);
    t.pixels()[0] = {200, 100, 50, 255};  // then four clear black pixels to its right
    const UploadSurface up = makeUploadSurface(t);
    // The upload surface comes as a bare pointer; the handle frees it when the test ends, also
    // when an assertion leaves early.
    SurfacePtr owned(up.surface);
    const auto* p = static_cast<const Uint32*>(up.surface->pixels);
    EXPECT_FALSE(up.opaque);
    EXPECT_EQ(p[0], 0xffc86432u);
    // 200, 100, 50 is c8, 64, 32 in hex. The padded pixel takes the colour alone and keeps alpha
    // 0, so it still draws as nothing.
    EXPECT_EQ(p[1], 0x00c86432u) << "first pass: the solid neighbour alone";
    EXPECT_EQ(p[2], 0x00c86432u) << "second pass: the coloured clear neighbour";
    EXPECT_EQ(p[3], 0x00000000u) << "beyond two pixels nothing changes";
}

// Rows go top first, each pixel alpha, red, green, blue from the high byte; a picture
// is opaque only when every alpha is 255.
TEST(UploadSurface, HeldPixelsComeTopRowFirstInTheDrawFormatAndOpaqueOnlyWhenAllAreSolid) {
    for (const std::uint8_t lastAlpha : {std::uint8_t{255}, std::uint8_t{254}}) {
        // The texture's rows go bottom first: 1, 2, 3 and 4, 5, 6 are the lower row, and the
        // surface has to turn them over.
        auto t = Texture::fromPixels(2, 2, "", {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, lastAlpha}});
        t->setEdgesPadded(true);
        const UploadSurface up = makeUploadSurface(*t);
        SurfacePtr owned(up.surface);
        const auto* top = static_cast<const Uint32*>(up.surface->pixels);
        // The pitch counts bytes, so the step to the second row is made on a byte pointer before
        // the cast back to words.
        const auto* bottom = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(up.surface->pixels) + up.surface->pitch);
        EXPECT_EQ(top[0], 0xff070809u);
        EXPECT_EQ(top[1], static_cast<Uint32>(lastAlpha) << 24 | 0x0a0b0cu);
        EXPECT_EQ(bottom[0], 0xff010203u);
        EXPECT_EQ(bottom[1], 0xff040506u);
        EXPECT_EQ(up.opaque, lastAlpha == 255);
    }
}

bool samePixels(const UploadSurface& a, const UploadSurface& b) {
    if (a.surface->w != b.surface->w || a.surface->h != b.surface->h || a.opaque != b.opaque) return false;
    // Row by row over w × 4 bytes, each surface with its own pitch, so bytes past a row's end
    // don't count and the pitches may differ.
    for (int y = 0; y < a.surface->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.surface->pixels) + y * a.surface->pitch,
                        static_cast<const Uint8*>(b.surface->pixels) + y * b.surface->pitch, a.surface->w * 4) != 0)
            return false;
    return true;
}

// The asset build pads the pictures it makes: uploaded as they are, they give the
// pixels that padding at upload gives the same picture with its clear pixels black.
TEST(UploadSurface, PicturesOfTheAssetBuildArePaddedAsAnUploadWouldPadThem) {
    AssetStore store("assets", decodeImageFile);
    for (const char* name : {"btn_back", "dragpuzzle/item_3", "cup"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<Texture> built = store.texture(name);
        ASSERT_TRUE(built->edgesPadded());
        // A copy, so blackening the clear pixels below leaves the built picture as the file gave
        // it.
        std::vector<Pixel> raw = built->pixels();
        int clear = 0;
        for (Pixel& p : raw)
            if (p.a == 0) p = {}, ++clear;
        // Without a clear pixel there would be nothing to pad and the comparison would pass for no
        // reason.
        ASSERT_GT(clear, 0);
        // Not marked as padded, unlike the built one, so makeUploadSurface does the padding
        // itself.
        const auto plain = Texture::fromPixels(built->width(), built->height(), name, raw);
        const UploadSurface asBuilt = makeUploadSurface(*built), padded = makeUploadSurface(*plain);
        SurfacePtr a(asBuilt.surface), b(padded.surface);
        EXPECT_TRUE(samePixels(asBuilt, padded));
        EXPECT_NE(std::memcmp(built->pixels().data(), raw.data(), raw.size() * sizeof(Pixel)), 0)
            << "the file holds padded pixels";
    }
    // A write may clear pixels anew: the picture is padded at upload again.
    auto written = Texture::fromPixels(5, 1, "", std::vector<Pixel>(5, Pixel{200, 100, 50, 255}));
    written->setEdgesPadded(true);
    // Clears pixels 1 to 4 and leaves pixel 0 solid. The write must also drop the padded mark, or
    // the upload would leave the cleared pixels black.
    written->writeBlock(1, 0, 4, 1, std::vector<Pixel>(4));
    EXPECT_FALSE(written->edgesPadded());
    const UploadSurface up = makeUploadSurface(*written);
    SurfacePtr owned(up.surface);
    EXPECT_EQ(static_cast<const Uint32*>(up.surface->pixels)[1], 0x00c86432u);
}

// A picture that holds no pixels is read from its file straight into the drawing
// format: the same surface as one made from the texture's pixels, and the texture still
// holds none afterwards.
TEST(UploadSurface, APictureReadStraightFromItsFileGivesTheSurfaceItsPixelsGive) {
    AssetStore store("assets", decodeImageFile);
    for (const char* name : {"menu_background", "imagepuzzle/city_0", "btn_back", "cup"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<Texture> picture = store.texture(name);
        ASSERT_FALSE(picture->pixelsHeld());
        const UploadSurface straight = makeUploadSurface(*picture);
        SurfacePtr a(straight.surface);
        EXPECT_FALSE(picture->pixelsHeld()) << "read without the texture's copy";
        // Asking for pixels() comes only after the straight reading and its check, since it is
        // what makes the texture load them.
        const auto held = Texture::fromPixels(picture->width(), picture->height(), name, picture->pixels());
        held->setEdgesPadded(true);
        const UploadSurface through = makeUploadSurface(*held);
        SurfacePtr b(through.surface);
        EXPECT_TRUE(samePixels(straight, through));
    }
    // The loader could supply 16 pixels, yet the upload must throw: the file that was set is what
    // gets read, and its absence isn't covered up by the loader.
    const auto missing = Texture::deferred(4, 4, "gone", [] { return std::vector<Pixel>(16); });
    missing->setFile("assets/no_such_picture.png");
    missing->setEdgesPadded(true);
    EXPECT_THROW(makeUploadSurface(*missing), AssetError);
}

// A WebP picture, with alpha and without, read straight into the drawing format: the
// pixels SDL_image's reading of the same file gives; a damaged file names itself.
TEST(UploadSurface, AWebpPictureIsReadStraightIntoTheDrawingFormat) {
    const std::string dir = ::testing::TempDir();
    for (const bool alpha : {true, false}) {
        SCOPED_TRACE(alpha);
        const int w = 37, h = 23;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int i = 0; i < w * h; ++i) {
            // Wraps past 255: pixel 37 gives 259, stored as 3. Over the 851 pixels the alpha runs
            // through its whole range, clear and solid included.
            const auto v = static_cast<std::uint8_t>(i * 7);
            rgba[i * 4 + 0] = v, rgba[i * 4 + 1] = static_cast<std::uint8_t>(255 - v), rgba[i * 4 + 2] = static_cast<std::uint8_t>(i);
            rgba[i * 4 + 3] = alpha ? static_cast<std::uint8_t>(i % 256) : 255;
        }
        std::uint8_t* encoded = nullptr;
        // The encoder may change the colours under clear pixels, so the test compares two readings
        // of the file and not a reading with rgba. It returns 0 on failure, and the buffer it
        // allocates goes back through WebPFree.
        const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &encoded);
        ASSERT_GT(size, 0u);
        const std::string path = dir + "/straight.webp";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(encoded, 1, size, f);
        std::fclose(f);
        WebPFree(encoded);

        // The loader gives no pixels at all, so a right surface can only have come from the file.
        const auto picture = Texture::deferred(w, h, "straight", [] { return std::vector<Pixel>{}; });
        picture->setFile(path);
        picture->setEdgesPadded(true);
        const UploadSurface straight = makeUploadSurface(*picture);
        SurfacePtr a(straight.surface);
        const auto viaSdl = decodeImageFile(path, "straight");
        // The encoded picture was not padded. Both textures carry the mark so that neither upload
        // pads, and the clear pixels are compared as they were read.
        viaSdl->setEdgesPadded(true);
        const UploadSurface through = makeUploadSurface(*viaSdl);
        SurfacePtr b(through.surface);
        EXPECT_EQ(straight.opaque, !alpha);
        EXPECT_TRUE(samePixels(straight, through));

        // Opened for update, so the file keeps its length and its other bytes. Offset 20 lies past
        // the 12-byte RIFF header and the 8-byte chunk header, where the picture's own data begins
        // with its signature.
        f = std::fopen(path.c_str(), "r+b");
        std::fseek(f, 20, SEEK_SET);
        std::fwrite("\xff\xff\xff\xff\xff\xff\xff\xff", 1, 8, f);
        std::fclose(f);
        EXPECT_THROW(
            {
                try {
                    // The same texture as before the damage: the error shows that a second upload
                    // goes back to the file.
                    makeUploadSurface(*picture);
                } catch (const AssetError& e) {
                    EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
                    // Thrown on so that EXPECT_THROW still sees the AssetError after its message
                    // has been checked.
                    throw;
                }
            },
            AssetError);
    }
}

}  // namespace
}  // namespace kel
