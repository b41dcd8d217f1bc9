#include "platform/engine/edge_padding.h"

#include <algorithm>
#include <vector>

namespace kel {

namespace {

bool transparentBlack(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0 && p.a == 0; }

void padPass(Pixel* pixels, int w, int h) {
    const auto width = static_cast<std::size_t>(w);
    std::vector<Pixel> above(width), here(width);
    bool haveAbove = false;
    for (int y = 0; y < h; ++y) {
        Pixel* out = pixels + static_cast<std::size_t>(y) * width;
        std::copy(out, out + width, here.begin());
        const Pixel* below = y + 1 < h ? out + width : nullptr;
        const Pixel* rows[3] = {haveAbove ? above.data() : nullptr, here.data(), below};
        for (int x = 0; x < w; ++x) {
            if (here[static_cast<std::size_t>(x)].a != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (const Pixel* line : rows) {
                if (!line) continue;
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
                    const Pixel& q = line[nx];
                    if (transparentBlack(q)) continue;
                    r += q.r, g += q.g, b += q.b, ++n;
                }
            }
            if (n)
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
