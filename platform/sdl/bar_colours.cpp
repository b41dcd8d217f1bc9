/*
 * Reduces a picture to one colour per row, from its top row down, and finds where its upper and
 * lower edges fall in the window, so that a caller can match window rows to those colours.
 */
#include "platform/sdl/bar_colours.h"

#include <algorithm>
#include <cstdint>

namespace kel {

namespace {

// The mean colour of one texture row between x0 and x1, weighted by alpha; opaque.
Pixel rowMean(const std::vector<Pixel>& pixels, int width, int row, int x0, int x1) {
    std::uint64_t r = 0, g = 0, b = 0, a = 0;
    for (int x = x0; x < x1; ++x) {
        const Pixel& p = pixels[static_cast<std::size_t>(row) * width + x];
        // Weighting by alpha keeps the hidden colour of clear pixels out of the mean: opaque red
        // beside a fully clear green gives pure red.
        r += std::uint64_t{p.r} * p.a, g += std::uint64_t{p.g} * p.a, b += std::uint64_t{p.b} * p.a, a += p.a;
    }
    if (a == 0) return {0, 0, 0, 255};
    const auto mean = [a](std::uint64_t sum) { return static_cast<std::uint8_t>(sum / a); };
    return {mean(r), mean(g), mean(b), 255};
}

}  // namespace

std::vector<Pixel> barColours(const Texture& t, const Rect& source) {
    // Asked before pixels(), which may bring freed pixels back and so change the answer.
    const bool held = t.pixelsHeld();
    const std::vector<Pixel>& pixels = t.pixels();
    const int x0 = std::clamp(static_cast<int>(source.x), 0, t.width());
    const int x1 = std::clamp(static_cast<int>(source.x + source.w), x0, t.width());
    const int y0 = std::clamp(static_cast<int>(source.y), 0, t.height());
    const int y1 = std::clamp(static_cast<int>(source.y + source.h), y0, t.height());
    std::vector<Pixel> rows;
    // Texture rows count from the bottom, so the walk goes downward to put the top row first.
    for (int y = y1 - 1; y >= y0; --y) rows.push_back(rowMean(pixels, t.width(), y, x0, x1));
    if (rows.empty()) rows.push_back({0, 0, 0, 255});
    if (!held) t.releasePixels();
    return rows;
}

BarEdges barEdges(const DrawItem& background, const Camera& camera, const Viewport& view) {
    const Vec2 top = view.toWindow(camera.worldToScreen({background.world.minX, background.world.maxY}));
    const Vec2 bottom = view.toWindow(camera.worldToScreen({background.world.minX, background.world.minY}));
    return {top.y, bottom.y};
}

}  // namespace kel
