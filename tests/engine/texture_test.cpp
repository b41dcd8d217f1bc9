/*
 * Exercises textures, sprites, random generators and ids directly, with no engine running. Texture
 * blocks are lists of pixels, row by row from the bottom, and the tests check where they land,
 * which requests are refused and when pixels may be dropped and read again. The random tests hand
 * RandomSource a clock of their own and, where results must repeat, a fixed seed.
 */
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/random_source.h"
#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"

namespace kel {
namespace {

// Gives a different pixel for each n from 0 to 255, as the first channel is n itself. The others
// wrap to a byte: numbered(2) is (2, 6, 253, 255).
Pixel numbered(int n) {
    return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n * 3), static_cast<std::uint8_t>(255 - n), 255};
}

TEST(TextureTest, ABlockWrittenAtAnOffsetReadsBackAndLandsRowsFromTheBottom) {
    Texture t(5, 4, "board");
    // A 2 × 3 block with its lower-left corner at (1, 1): pixels 0, 1 on row 1, 2, 3 on row 2, ...
    std::vector<Pixel> block;
    for (int i = 0; i < 6; ++i) block.push_back(numbered(i + 1));
    t.writeBlock(1, 1, 2, 3, block);

    EXPECT_EQ(t.readBlock(1, 1, 2, 3), block);
    // Entry i of the block lands at (1 + i % 2, 1 + i / 2), so the last one, i = 5, is at (2, 3).
    EXPECT_EQ(t.pixel(1, 1), numbered(1));
    EXPECT_EQ(t.pixel(2, 1), numbered(2));
    EXPECT_EQ(t.pixel(1, 2), numbered(3));
    EXPECT_EQ(t.pixel(2, 3), numbered(6));
    // The whole picture is stored the same way, at index y × width + x, here 3 × 5 + 2 = 17.
    EXPECT_EQ(t.pixels()[static_cast<std::size_t>(3 * 5 + 2)], numbered(6));
    // Around the block nothing changed.
    EXPECT_EQ(t.pixel(0, 1), Pixel{});
    EXPECT_EQ(t.pixel(3, 1), Pixel{});
    EXPECT_EQ(t.pixel(1, 0), Pixel{});
    // A block overlapping the written one reads the right part of it.
    EXPECT_EQ(t.readBlock(2, 2, 2, 2), (std::vector<Pixel>{numbered(4), Pixel{}, numbered(6), Pixel{}}));
}

TEST(TextureTest, BlocksOutsideTheTextureThrowOutOfRange) {
    Texture t(4, 3);
    struct Block {
        int x, y, w, h;
    };
    // Each block breaks at least one limit: the first needs columns 3 and 4 of a texture whose
    // last column is 3, and the last begins just past the upper right corner.
    const Block outside[] = {{3, 0, 2, 1}, {0, 2, 1, 2}, {-1, 0, 1, 1}, {0, -1, 1, 1}, {0, 0, 5, 3}, {4, 3, 1, 1}};
    for (const auto& b : outside) {
        SCOPED_TRACE(testing::Message() << b.x << ", " << b.y << ", " << b.w << " x " << b.h);
        EXPECT_THROW(t.readBlock(b.x, b.y, b.w, b.h), std::out_of_range);
        // Has the right number of pixels for its block, so that only the position can be at fault
        // and not the count.
        const std::vector<Pixel> pixels(static_cast<std::size_t>(b.w) * b.h);
        EXPECT_THROW(t.writeBlock(b.x, b.y, b.w, b.h, pixels), std::out_of_range);
    }
    // The largest block and the last single pixel still fit, which fixes the limits from the
    // inside.
    EXPECT_NO_THROW(t.readBlock(0, 0, 4, 3));
    EXPECT_NO_THROW(t.readBlock(3, 2, 1, 1));
    EXPECT_THROW(t.pixel(4, 0), std::out_of_range);
    EXPECT_THROW(t.pixel(0, 3), std::out_of_range);
}

TEST(TextureTest, AWriteOfTheWrongNumberOfPixelsThrowsAndChangesNothing) {
    Texture t(4, 4);
    EXPECT_THROW(t.writeBlock(0, 0, 2, 2, std::vector<Pixel>(3, numbered(1))), std::invalid_argument);
    EXPECT_THROW(t.writeBlock(0, 0, 2, 2, std::vector<Pixel>(5, numbered(1))), std::invalid_argument);
    // The count has to be checked before copying begins, or this pixel would already be
    // overwritten.
    EXPECT_EQ(t.pixel(0, 0), Pixel{});
}

TEST(TextureTest, OnlyCommitBumpsTheVersion) {
    Texture t(2, 2);
    const auto before = t.version();
    // Writing alone leaves the version as it is, so several writes can be gathered under one
    // commit.
    t.writeBlock(0, 0, 1, 1, {numbered(9)});
    EXPECT_EQ(t.version(), before);
    t.commit();
    EXPECT_EQ(t.version(), before + 1);
    // A commit with no write before it counts as well.
    t.commit();
    EXPECT_EQ(t.version(), before + 2);
}

TEST(TextureTest, CuttingErrorsNameThePictureFile) {
    // A 1x1 picture where an 840x840 one belongs: a 7x7 grid cuts it into empty blocks.
    const Texture picture(1, 1, "imagepuzzle/city_3");
    // The first cut has size 0 because 1 / 7 is an integer division, the second is larger than the
    // picture, and the third begins outside it.
    const std::function<void()> cuts[] = {
        [&] { Texture::fromBlock(picture, 0, 0, 1 / 7, 1 / 7); },
        [&] { Texture::fromBlock(picture, 0, 0, 120, 120); },
        [&] { picture.readBlock(1, 0, 1, 1); },
    };
    for (const auto& cut : cuts) {
        try {
            cut();
            // Reached only when the cut did not throw.
            ADD_FAILURE() << "cut";
        } catch (const std::logic_error& e) {
            // The texture's name has no extension, so the message has to add the .webp. Catching
            // std::logic_error admits both out_of_range and invalid_argument.
            EXPECT_NE(std::string(e.what()).find("imagepuzzle/city_3.webp"), std::string::npos) << e.what();
        }
    }
}

TEST(TextureTest, ATextureNeedsAPositiveSize) {
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture(4, -1), std::invalid_argument);
}

TEST(SpriteTest, TheNameIsTheTexturesOrGeneratedWithTheRectangleSize) {
    auto named = std::make_shared<Texture>(64, 32, "tiles");
    EXPECT_EQ(Sprite::whole(named)->name(), "tiles");
    Sprite part;
    part.texture = named;
    part.rect = {16, 0, 16, 16};
    // A part carries the name of its whole texture, so the name alone does not tell parts of one
    // picture apart.
    EXPECT_EQ(part.name(), "tiles");

    auto unnamed = std::make_shared<Texture>(64, 32);
    EXPECT_EQ(Sprite::whole(unnamed)->name(), "generated:64x32");
    // The same sprite now gives another name, so the name is worked out from the texture at the
    // time of the call. Its size is the rectangle's 16 × 16, not the texture's 64 × 32.
    part.texture = unnamed;
    EXPECT_EQ(part.name(), "generated:16x16");
}

TEST(SpriteTest, WholeCoversTheTextureWithTheGivenPivot) {
    const auto s = Sprite::whole(std::make_shared<Texture>(30, 20), {0, 1});
    EXPECT_FLOAT_EQ(s->rect.x, 0);
    EXPECT_FLOAT_EQ(s->rect.y, 0);
    EXPECT_FLOAT_EQ(s->rect.w, 30);
    EXPECT_FLOAT_EQ(s->rect.h, 20);
    EXPECT_FLOAT_EQ(s->pivot.x, 0);
    EXPECT_FLOAT_EQ(s->pivot.y, 1);
}

// Takes the generator by value, so drawing here does not advance the caller's.
std::vector<int> draws(Prng g, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(g.next());
    return out;
}

TEST(RandomSourceTest, AFixedSeedGivesTheSameSeedsAndIdsEveryRun) {
    auto noClock = [] { return std::uint32_t{0}; };
    RandomSource a(noClock, 77), b(noClock, 77);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws(a.freshGenerator(), 5), draws(b.freshGenerator(), 5));
        EXPECT_EQ(a.newUuid(), b.newUuid());
    }
    // New sources, because a and b have already handed out generators and ids; this compares the
    // first generator of each seed.
    RandomSource other(noClock, 78);
    RandomSource again(noClock, 77);
    EXPECT_NE(draws(other.freshGenerator(), 5), draws(again.freshGenerator(), 5));
}

TEST(RandomSourceTest, SuccessiveGeneratorsFromASeedDiffer) {
    RandomSource source([] { return std::uint32_t{0}; }, 1);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 10; ++i) seen.insert(draws(source.freshGenerator(), 4));
    // The set drops equal sequences, so a size of 10 means that no two generators agreed.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomSourceTest, WithoutASeedGeneratorsAreSeededFromTheClock) {
    std::uint32_t now = 1234;
    // The clock reads now by reference, so assigning to it below moves the time.
    RandomSource source([&] { return now; }, std::nullopt);
    EXPECT_EQ(source.tickSeed(), 1234u);
    now = 0x80000005u;
    // The top bit is dropped, 0x80000005 becoming 5, which keeps the seed within the non-negative
    // range of a 32-bit int.
    EXPECT_EQ(source.tickSeed(), 5u);
    EXPECT_EQ(draws(source.freshGenerator(), 3), draws(Prng(5), 3));
}

TEST(PrngTest, RangeStaysWithinItsBounds) {
    Prng g(42);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is excluded, so the values run from -3 to 3.
        const int v = g.range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // An empty range gives its lower bound back instead of failing.
    EXPECT_EQ(g.range(5, 5), 5);
}

TEST(UuidTest, IdsCarryTheVersionFourAndVariantBits) {
    RandomSource seeded([] { return std::uint32_t{0}; }, 9);
    // Without a seed the ids may come from another origin, but they must carry the same fixed
    // bits.
    RandomSource system([] { return std::uint32_t{0}; }, std::nullopt);
    for (RandomSource* source : {&seeded, &system}) {
        for (int i = 0; i < 20; ++i) {
            const Uuid id = source->newUuid();
            // The upper half of byte 6 holds the version, and the top two bits of byte 8 are
            // binary 10. In the text that version digit is at index 14, after 8 + 4 digits and two
            // hyphens.
            EXPECT_EQ(id[6] >> 4, 4);
            EXPECT_EQ(id[8] & 0xC0, 0x80);
            const std::string text = toString(id);
            ASSERT_EQ(text.size(), 36u);
            EXPECT_EQ(text[8], '-');
            EXPECT_EQ(text[13], '-');
            EXPECT_EQ(text[14], '4');
            EXPECT_EQ(text[23], '-');
        }
    }
    EXPECT_NE(seeded.newUuid(), seeded.newUuid());
}

TEST(UuidTest, TextIsLowerCaseHexInByteOrder) {
    Uuid id{};
    // As 17 is 0x11, byte i prints as its digit twice, and the last, 15 × 17 = 255, still fits a
    // byte.
    for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(i * 17);
    EXPECT_EQ(toString(id), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(TextureTest, APictureThatCanBeReadAgainGivesItsPixelsBackAndReadsThemWhenNeeded) {
    int reads = 0;
    const auto fromFile = [&] {
        ++reads;
        std::vector<Pixel> pixels;
        for (int i = 0; i < 6; ++i) pixels.push_back(numbered(i));
        return pixels;
    };
    auto t = Texture::fromPixels(3, 2, "picture", fromFile());
    // Without a reload function releasePixels keeps the pixels, as the generated texture below
    // shows.
    t->setReload(fromFile);
    t->releasePixels();
    EXPECT_FALSE(t->pixelsHeld());
    // Pixel (2, 1) is entry 1 × 3 + 2 = 5 of the list.
    EXPECT_EQ(t->pixel(2, 1), numbered(5)) << "read from the file again";
    // The first read is the test's own call that made the texture; the second was set off by
    // asking for a pixel.
    EXPECT_EQ(reads, 2);

    t->writeBlock(0, 0, 1, 1, {numbered(9)});
    t->releasePixels();
    // Reading the file again would bring back its old pixels, so a write that is not yet committed
    // keeps them in memory.
    EXPECT_TRUE(t->pixelsHeld()) << "a write waits for commit()";
    t->commit();
    t->releasePixels();
    EXPECT_FALSE(t->pixelsHeld());

    Texture generated(2, 2);
    generated.releasePixels();
    EXPECT_TRUE(generated.pixelsHeld()) << "nothing to read it from";
    EXPECT_THROW(Texture::fromPixels(2, 2, "short", std::vector<Pixel>(3)), std::invalid_argument);
}

TEST(Texture, ABlockCutHoldsThePixelsOfItsRowsAndColumns) {
    std::vector<Pixel> pixels(5 * 4);
    // The last channel runs through 0, 100 and 200, so the cut has to carry pixels with a zero
    // there unchanged too.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(3 * i), 7, static_cast<std::uint8_t>(i % 3 * 100)};
    const auto picture = Texture::fromPixels(5, 4, "cut", pixels);
    picture->setEdgesPadded(true);
    const auto block = Texture::fromBlock(*picture, 1, 1, 3, 2);
    ASSERT_EQ(block->pixels().size(), 6u);
    // The cut begins at (1, 1), so its pixel (2, 1) is the picture's (3, 2), entry 2 × 5 + 3 = 13.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(block->pixel(x, y), picture->pixel(x + 1, y + 1)) << x << "," << y;
    // The flag set on the picture passes to the block cut from it.
    EXPECT_TRUE(block->edgesPadded());
}

}  // namespace
}  // namespace kel
