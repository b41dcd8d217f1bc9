#include "platform/engine/edge_padding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kel {

namespace {

// All four bytes zero, read as one word.
bool transparentBlack(const Pixel& p) {
    std::uint32_t word;
    std::memcpy(&word, &p, sizeof word);
    return word == 0;
}

// Most clear pixels of a painted picture lie far from anything visible: a pixel is
// looked at only when a column beside it or its own, in its row or the rows next to
// it, holds a pixel that is not transparent black.
void padPass(Pixel* pixels, int w, int h) {
    const auto width = static_cast<std::size_t>(w);
    std::vector<Pixel> above(width), here(width);
    std::vector<std::uint8_t> near(width + 2);  // column x at near[x + 1]; the ends stay 0
    bool haveAbove = false;
    for (int y = 0; y < h; ++y) {
        Pixel* out = pixels + static_cast<std::size_t>(y) * width;
        std::copy(out, out + width, here.begin());
        const Pixel* below = y + 1 < h ? out + width : nullptr;
        const Pixel* rows[3] = {haveAbove ? above.data() : nullptr, here.data(), below};
        bool any = false;
        for (std::size_t x = 0; x < width; ++x) {
            bool v = !transparentBlack(here[x]);
            if (rows[0]) v = v || !transparentBlack(rows[0][x]);
            if (below) v = v || !transparentBlack(below[x]);
            near[x + 1] = v;
            any = any || v;
        }
        for (int x = 0; any && x < w; ++x) {
            if (here[static_cast<std::size_t>(x)].a != 0) continue;
            if (!(near[static_cast<std::size_t>(x)] | near[static_cast<std::size_t>(x) + 1] |
                  near[static_cast<std::size_t>(x) + 2]))
                continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (const Pixel* line : rows) {
                if (!line) continue;
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    const Pixel& q = line[nx];
                    if (transparentBlack(q)) continue;
                    r += q.r, g += q.g, b += q.b, ++n;
                }
            }
            out[x] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                      static_cast<std::uint8_t>(b / n), 0};
        }
        above.swap(here);
        haveAbove = true;
    }
}

}  // namespace

void padClearPixels(Pixel* pixels, int width, int height) {
    padPass(pixels, width, height);
    padPass(pixels, width, height);
}

}  // namespace kel
