#include "platform/engine/edge_padding.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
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

void padClearPixelsAgain(const Pixel* before, const Pixel* beforePadded, Pixel* pixels, int width, int height) {
    const auto w = static_cast<std::size_t>(width);
    // The columns [first, last] that differ.
    std::size_t first = w, last = 0;
    for (int y = 0; y < height; ++y) {
        const Pixel* now = pixels + static_cast<std::size_t>(y) * w;
        const Pixel* was = before + static_cast<std::size_t>(y) * w;
        if (std::memcmp(now, was, w * sizeof(Pixel)) == 0) continue;
        std::size_t x = 0;
        while (x < w && now[x] == was[x]) ++x;
        if (x == w) continue;
        first = std::min(first, x);
        std::size_t end = w;
        while (end > x && now[end - 1] == was[end - 1]) --end;
        last = std::max(last, end - 1);
    }
    if (first == w) {
        std::copy(beforePadded, beforePadded + w * static_cast<std::size_t>(height), pixels);
        return;
    }
    // Padded again: the changed columns and two more on each side, from a strip with two
    // more again (a strip's own edge columns are padded without what lies beyond them).
    const std::size_t from = first >= 2 ? first - 2 : 0, to = std::min(w, last + 3);
    const std::size_t stripFrom = from >= 2 ? from - 2 : 0, stripTo = std::min(w, to + 2);
    const std::size_t stripWidth = stripTo - stripFrom;
    std::vector<Pixel> strip(stripWidth * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + static_cast<std::size_t>(y) * w + stripFrom, stripWidth,
                    strip.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stripWidth));
    padClearPixels(strip.data(), static_cast<int>(stripWidth), height);
    for (int y = 0; y < height; ++y) {
        Pixel* out = pixels + static_cast<std::size_t>(y) * w;
        const Pixel* padded = beforePadded + static_cast<std::size_t>(y) * w;
        std::copy(padded, padded + from, out);
        std::copy_n(strip.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stripWidth + (from - stripFrom)),
                    to - from, out + from);
        std::copy(padded + to, padded + w, out + to);
    }
}

}  // namespace kel
