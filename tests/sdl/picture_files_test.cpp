// The asset build's picture files against the PNGs rendered from the SVG art: lossless,
// with the clear pixels padded and nothing else changed.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/edge_padding.h"
#include "platform/engine/picture_file.h"
#include "platform/sdl/sdl_image_decoder.h"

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

}  // namespace
}  // namespace kel
