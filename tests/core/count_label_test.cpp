#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/count_label.h"
#include "platform/engine/asset_store.h"
#include "platform/engine/edge_padding.h"

namespace {

using kel::Pixel;

// A 12 × 8 pill: clear corners and a scatter of clear pixels through its middle, each
// solid pixel of its own colour, so that padding differs from column to column.
std::shared_ptr<kel::Texture> panel() {
    std::vector<Pixel> pixels(12 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool corner = (x < 2 || x > 9) && (y < 2 || y > 5);
            const bool hole = (x * 7 + y * 3) % 5 == 0;
            if (!corner && !hole)
                pixels[y * 12 + x] = {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y),
                                      static_cast<std::uint8_t>(x * y), 255};
        }
    return kel::Texture::fromPixels(12, 8, "counts/panel", pixels);
}

// The pill `w` wide as the label's backing is made (the caps, 4 pixels each, and the
// middle column repeated between them), padded as an upload would pad it.
std::vector<Pixel> widePaddedPill(const kel::Texture& art, int w) {
    std::vector<Pixel> out;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < w; ++x) {
            const int from = x < 4 ? x : x >= w - 4 ? x - (w - 12) : 6;
            out.push_back(art.pixel(from, y));
        }
    kel::padClearPixels(out.data(), w, 8);
    return out;
}

// The pill is padded when it is painted, from a narrow copy: the same pixels as the
// whole pill padded, at widths with no, few and many repeated middle columns.
TEST(PaintPill, ComesPaddedWithThePixelsOfTheWholePillPadded) {
    const std::shared_ptr<kel::Texture> art = panel();
    kel::AssetStore assets("no-such-directory", [art](const std::string&, const std::string&) { return art; });
    for (const int textWidth : {0, 5, 6, 7, 40}) {
        const int w = std::max(12, textWidth + 8);
        SCOPED_TRACE(w);
        const std::shared_ptr<kel::Texture> pill = paintPill(assets, {{"", textWidth}});
        ASSERT_EQ(pill->width(), w);
        EXPECT_TRUE(pill->edgesPadded());
        EXPECT_EQ(pill->pixels(), widePaddedPill(*art, w));
    }
}

}  // namespace
