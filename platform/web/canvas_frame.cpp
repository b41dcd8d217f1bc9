#include "platform/web/canvas_frame.h"

#include <emscripten.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/sdl/upload_surface.h"

namespace kel::web {

namespace {

// Pixels a band holds at most: 1 MiB of them, whatever an area's size.
constexpr int kBandPixels = 256 * 1024;

// clang-format off
EM_JS(void, kelvoro_put_pixels, (const void* pixels, int w, int h, int x, int y), {
    let context = Module.canvasContext;
    if (!context) context = Module.canvasContext = Module.canvas.getContext('2d', { alpha: false });
    context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), x, y);
});
// clang-format on

}  // namespace

void CanvasFrame::draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view, bool whole) {
    const PixelSize size = view.window();
    if (!frame_ || frame_->w != size.width || frame_->h != size.height) {
        frame_.reset();  // the old frame goes before the new one is made
        frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, kDrawFormat));
        if (!frame_) throw std::runtime_error(std::string("cannot make the page's frame: ") + SDL_GetError());
        whole = true;
    }
    for (const SDL_Rect& area : redraw_.draw(items, camera, view, frame_.get(), whole)) show(area);
}

// The canvas takes RGBA bytes; the frame holds ARGB words (BGRA bytes): red and blue
// trade places on the way, a band of rows at a time.
void CanvasFrame::show(const SDL_Rect& area) {
    if (area.w <= 0 || area.h <= 0) return;
    const int rows = std::max(1, std::min(area.h, kBandPixels / area.w));
    band_.resize(static_cast<std::size_t>(rows) * area.w);
    for (int top = area.y; top < area.y + area.h; top += rows) {
        const int n = std::min(rows, area.y + area.h - top);
        std::uint32_t* out = band_.data();
        for (int y = top; y < top + n; ++y) {
            const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(frame_->pixels) +
                                                                    static_cast<std::ptrdiff_t>(y) * frame_->pitch) +
                             area.x;
            for (int x = 0; x < area.w; ++x) {
                const std::uint32_t p = in[x];
                *out++ = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            }
        }
        kelvoro_put_pixels(band_.data(), area.w, n, area.x, top);
    }
}

}  // namespace kel::web
