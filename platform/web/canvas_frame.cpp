#include "platform/web/canvas_frame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/sdl/upload_surface.h"

namespace kel::web {

namespace {

// Pixels a band holds at most: 256 Ki of them (1 MiB), whatever the canvas's size.
constexpr int kBandPixels = 256 * 1024;

// clang-format off
// The band's rows (w × h pixels from the canvas's row y) as an image, of which the
// block at (x, y) of its own rows goes to the canvas.
EM_JS(void, kelvoro_put_pixels, (const void* pixels, int w, int h, int y, int blockX, int blockY, int blockW, int blockH), {
    let context = Module.canvasContext;
    if (!context) context = Module.canvasContext = Module.canvas.getContext('2d', { alpha: false });
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h);
    context.putImageData(image, 0, y, blockX, blockY, blockW, blockH);
});
// clang-format on

}  // namespace

bool CanvasFrame::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, bool whole) {
    const PixelSize size = view.window();
    if (size.width <= 0 || size.height <= 0) return true;
    // A frame whose pictures are not all there yet is not drawn, and not counted as drawn.
    if (!drawer_.ready(items)) return false;
    const std::vector<SDL_Rect> areas = redraw_.changes(items, camera, view, whole);
    const int rows = std::max(1, std::min(size.height, kBandPixels / size.width));
    if (!band_ || band_->w != size.width || band_->h != rows) {
        band_.reset();  // the old band goes before the new one is made
        band_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, rows, 32, kDrawFormat));
        if (!band_) throw std::runtime_error(std::string("cannot make the page's frame: ") + SDL_GetError());
    }
    std::vector<SDL_Rect> inBand;
    for (int top = 0; top < size.height; top += rows) {
        const SDL_Rect band{0, top, size.width, std::min(rows, size.height - top)};
        inBand.clear();
        for (const SDL_Rect& area : areas)
            if (SDL_Rect part; SDL_IntersectRect(&area, &band, &part)) inBand.push_back(part);
        if (inBand.empty()) continue;
        drawer_.draw(items, camera, view, band_.get(), inBand, {top, size.height});
        for (const SDL_Rect& area : inBand) show(area, top);
    }
    return true;
}

// The canvas takes RGBA bytes; the band holds ARGB words (BGRA bytes): red and blue
// trade places in the band, which the next band's drawing overwrites.
void CanvasFrame::show(const SDL_Rect& area, int top) {
    auto* base = static_cast<std::uint8_t*>(band_->pixels);
    for (int y = area.y - top; y < area.y - top + area.h; ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * band_->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            const std::uint32_t p = line[x];
            line[x] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
    kelvoro_put_pixels(band_->pixels, band_->w, band_->h, top, area.x, area.y - top, area.w, area.h);
}

}  // namespace kel::web
