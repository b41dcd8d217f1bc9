// The asset build's picture files against the PNGs rendered from the SVG art: lossless,
// with the clear pixels padded and nothing else changed.
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/asset_store.h"
#include "platform/engine/edge_padding.h"
#include "platform/engine/picture_file.h"
#include "platform/engine/webp_parts.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_image_decoder.h"
#include "platform/sdl/upload_surface.h"
#include "tests/support/temp_dir.h"

namespace kel {
namespace {

std::vector<std::string> pictureAssets() {
    std::ifstream manifest("assets/manifest.txt");
    std::vector<std::string> names;
    const std::string ending = kPictureFileEnding;
    for (std::string line; std::getline(manifest, line);) {
        const std::string file = line.substr(line.rfind(' ') + 1);
        if (file.ends_with(ending)) names.push_back(file.substr(0, file.size() - ending.size()));
    }
    return names;
}

TEST(PictureFiles, EveryPictureHoldsTheRenderedPixelsPadded) {
    const std::vector<std::string> names = pictureAssets();
    ASSERT_FALSE(names.empty()) << "no pictures in assets/manifest.txt";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string file = "assets/" + name + kPictureFileEnding;
        const auto built = decodeImageFile(file, name);
        const auto rendered = decodeImageFile(KELVORO_RENDERED_DIR "/" + name + ".png", name);
        std::vector<Pixel> expected = rendered->pixels();
        padClearPixels(expected.data(), rendered->width(), rendered->height());
        ASSERT_EQ(built->width(), rendered->width());
        ASSERT_EQ(built->height(), rendered->height());
        EXPECT_TRUE(built->pixels() == expected) << "the file's pixels differ from the rendered ones";
        const auto size = pictureFileSize(file);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->first, built->width());
        EXPECT_EQ(size->second, built->height());
    }
}

// A picture stored in bands whose second band holds one row too few: each way of
// reading it stops with an error that names the file, the whole picture and its copy.
TEST(PictureFiles, ABandOfTheWrongSizeIsReportedByEveryReader) {
    std::string bytes = *test::fileBytes("assets/menu_background.webp");
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const std::vector<WebpPart> parts = webpParts(data, bytes.size(), 1080, 1920);
    ASSERT_GT(parts.size(), 2u) << "the background is not stored in bands";
    // The band's lossless header, after its chunk's kind and size and the signature byte:
    // width - 1 and height - 1 in 14 bits each.
    const std::size_t header = static_cast<std::size_t>(parts[1].data - data) + 9;
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<std::uint8_t>(bytes[header + i]);
    bits -= 1u << 14;
    for (int i = 0; i < 4; ++i) bytes[header + i] = static_cast<char>(bits >> (8 * i));
    test::TempDir dir;
    test::writeBytes(dir.path + "/menu_background.webp", bytes);

    const std::string file = dir.path + "/menu_background.webp";
    const auto names = [&](const std::function<void()>& read) {
        try {
            read();
        } catch (const AssetError& e) {
            return std::string(e.what()).find(file) != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(names([&] { decodeImageFile(file, "menu_background"); }));
    AssetStore store(dir.path, decodeImageFile);
    const auto picture = store.texture("menu_background");
    EXPECT_TRUE(names([&] { SurfacePtr(makeUploadSurface(*picture).surface); }));
    EXPECT_TRUE(names([&] { SurfacePtr(readScaledUploadSurface(*picture, 539, 960).surface); }));
}

}  // namespace
}  // namespace kel
