#include "platform/engine/edge_padding.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace kel {

namespace {

// All four bytes zero, read as one word.
bool transparentBlack(const Pixel& p) {
    std::uint32_t word;
    std::memcpy(&word, &p, sizeof word);
    return word == 0;
}

// Whether each pixel of `row` is not transparent black: column x at mask[x + 1].
void markVisible(const Pixel* row, std::size_t width, std::uint8_t* mask) {
    for (std::size_t x = 0; x < width; ++x) mask[x + 1] = !transparentBlack(row[x]);
}

// Eight bytes as one word: runs of columns with nothing near are passed over at once.
std::uint64_t eightAt(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Most clear pixels of a painted picture lie far from anything visible: a pixel is
// looked at only when a column beside it or its own, in its row or the rows next to
// it, holds a pixel that is not transparent black. Each row's marks are made once, and
// the loops run over plain pointers (a size-optimised build calls a function for each
// element a vector is indexed at).
void padPass(Pixel* pixels, int w, int h) {
    const auto width = static_cast<std::size_t>(w);
    std::vector<Pixel> aboveRow(width), hereRow(width);
    // Marks of the rows above, here and below as they were before the pass, and the
    // three together (ends 0); `near`, whether a column or one beside it is marked, has
    // column x at near[x] (and spare bytes for reading words).
    std::vector<std::uint8_t> marks(4 * (width + 2)), nearColumns(width + 8);
    std::uint8_t* markAbove = marks.data();
    std::uint8_t* markHere = markAbove + width + 2;
    std::uint8_t* markBelow = markHere + width + 2;
    std::uint8_t* const joined = markBelow + width + 2;
    std::uint8_t* const near = nearColumns.data();
    Pixel* above = aboveRow.data();
    Pixel* here = hereRow.data();
    if (h > 0) markVisible(pixels, width, markHere);
    bool haveAbove = false;
    for (int y = 0; y < h; ++y) {
        Pixel* out = pixels + static_cast<std::size_t>(y) * width;
        std::memcpy(here, out, width * sizeof(Pixel));
        const Pixel* below = y + 1 < h ? out + width : nullptr;
        if (below) markVisible(below, width, markBelow);
        else std::memset(markBelow, 0, width + 2);
        const Pixel* rows[3] = {haveAbove ? above : nullptr, here, below};
        bool any = false;
        for (std::size_t x = 0; x < width + 2; ++x) {
            joined[x] = static_cast<std::uint8_t>(markAbove[x] | markHere[x] | markBelow[x]);
            any = any || joined[x];
        }
        for (std::size_t x = 0; any && x < width; ++x)
            near[x] = static_cast<std::uint8_t>(joined[x] | joined[x + 1] | joined[x + 2]);
        for (std::size_t x = 0; any && x < width; ++x) {
            if (x + 8 <= width && eightAt(near + x) == 0) {
                x += 7;
                continue;
            }
            if (!near[x] || here[x].a != 0) continue;
            const std::size_t from = x > 0 ? x - 1 : 0, to = x + 1 < width ? x + 1 : x;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (const Pixel* line : rows) {
                if (!line) continue;
                for (std::size_t nx = from; nx <= to; ++nx) {
                    const Pixel& q = line[nx];
                    if (transparentBlack(q)) continue;
                    r += q.r, g += q.g, b += q.b, ++n;
                }
            }
            out[x] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                      static_cast<std::uint8_t>(b / n), 0};
        }
        std::swap(above, here);
        // The next row's above is this row as it was; its own marks are the row below's.
        std::swap(markAbove, markHere);
        std::swap(markHere, markBelow);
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
