#include "platform/web/parts_frame.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/sampled_sprite.h"

namespace kel::web {

namespace {

PartsShown partsShown = PartsShown::ByRenderer;

// Parts that cover more than this share of the canvas are drawn as a whole frame on it.
constexpr std::int64_t kWholeShare = 4;  // a quarter
// Pixels of a part drawn at a time: 64 Ki (256 KiB).
constexpr int kStripPixels = 64 * 1024;

// clang-format off
// Whether WebGL is drawn on the CPU: the renderer's own name where the browser gives it.
EM_JS(int, kelvoro_webgl_emulated, (), {
    const gl = GLctx;
    if (!gl) return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});

// The 2D canvas over the page's, of its pixels, cleared where parts were put on it and
// hidden under a whole frame, so that the browser does not composite it over each one.
EM_JS(void, kelvoro_clear_over, (), {
    const over = Module.overCanvas;
    const box = over && over.drawn;
    if (!box) return;
    over.context.clearRect(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    over.drawn = null;
    over.element.style.visibility = 'hidden';
});

// The 2D canvas over the page's, made hidden and of its pixels on first use.
EM_JS(void, kelvoro_size_over, (), {
    const page = Module.canvas;
    let over = Module.overCanvas;
    if (!over) {
        const element = document.createElement('canvas');
        element.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:100%;display:block;pointer-events:none;visibility:hidden';
        page.after(element);
        over = Module.overCanvas = { element, context: element.getContext('2d'), drawn: null };
    }
    if (over.element.width !== page.width || over.element.height !== page.height) {
        over.element.width = page.width;  // which clears it
        over.element.height = page.height;
        over.drawn = null;
    }
});

// After the first whole frame, while the page is idle: the 2D canvas made ahead of the
// first frame that draws parts, which would wait for it.
EM_JS(void, kelvoro_ready_over, (), {
    const ready = () => {
        if (Module.overCanvas) return;
        kelvoro_size_over();
        Module.overCanvas.context.clearRect(0, 0, 1, 1);
    };
    if (window.requestIdleCallback) requestIdleCallback(ready, { timeout: 1000 });
    else setTimeout(ready, 0);
});

// The pixels (w × h, red first) of the window rectangle at (x, y) onto the 2D canvas.
EM_JS(void, kelvoro_put_over, (const void* pixels, int x, int y, int w, int h), {
    const over = Module.overCanvas;
    if (!over.drawn) over.element.style.visibility = 'visible';
    over.context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4), w, h), x, y);
    const box = over.drawn;
    over.drawn = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x + w), y1: Math.max(box.y1, y + h) }
                     : { x0: x, y0: y, x1: x + w, y1: y + h };
});
// clang-format on

bool fillsAll(const ScreenCopy& c, const SDL_Rect& area) {
    const SDL_Rect filled = surelyFilled(c);
    SDL_Rect inside;
    return SDL_IntersectRect(&filled, &area, &inside) && inside.w == area.w && inside.h == area.h;
}

}  // namespace

void showParts(PartsShown how) { partsShown = how; }

bool drawsPartsOnCpu() {
    if (partsShown == PartsShown::ByRenderer) partsShown = kelvoro_webgl_emulated() ? PartsShown::OnCpu : PartsShown::OnCanvas;
    return partsShown == PartsShown::OnCpu;
}

bool PartsFrame::draw(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                      const Viewport& view, bool whole) {
    const PixelSize size = view.window();
    if (size.width <= 0 || size.height <= 0) return true;
    if (!drawer.ready(items)) return false;
    const std::vector<SDL_Rect> areas = redraw_.changes(items, camera, view, whole);
    if (areas.empty()) return true;
    std::int64_t covered = 0;
    for (const SDL_Rect& area : areas) covered += std::int64_t{area.w} * area.h;
    // Parts are drawn from the pixels the page keeps of every picture they show.
    bool kept = true;
    for (const DrawItem& item : items) kept = kept && drawer.inPage(*item.texture).has_value();
    if (!kept || covered * kWholeShare > std::int64_t{size.width} * size.height) {
        drawWhole(drawer, items, camera, view);
        return true;
    }
    kelvoro_size_over();
    for (const SDL_Rect& area : areas) drawPart(drawer, items, camera, view, area);
    return true;
}

void PartsFrame::drawWhole(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                           const Viewport& view) {
    drawer.draw(items, camera, view);
    SDL_RenderPresent(renderer_);
    kelvoro_clear_over();
    if (!overReadied_) kelvoro_ready_over();
    overReadied_ = true;
}

void PartsFrame::drawPart(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                          const Viewport& view, const SDL_Rect& part) {
    // What the last opaque item over all of the part hides is not drawn; below the first
    // item, and where it does not reach, the canvas is black.
    std::size_t first = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        const ScreenCopy c = screenCopy(items[i], camera, view);
        if (!SDL_HasIntersection(&c.filled, &part)) continue;
        if (plainOpaque(c, drawer.inPage(*items[i].texture)->opaque) && fillsAll(c, part)) {
            first = i;
            break;
        }
    }
    const int rows = std::max(1, kStripPixels / part.w);
    for (int top = part.y; top < part.y + part.h; top += rows) {
        const SDL_Rect strip{part.x, top, part.w, std::min(rows, part.y + part.h - top)};
        const std::size_t pixels = static_cast<std::size_t>(strip.w) * strip.h;
        strip_.assign(pixels, 0xff000000u);
        cover_.assign(pixels, 0);
        // From the top down, where each pixel's colour stops depending on what is under
        // it; then from the bottom up, each layer drawn where it shows.
        const auto layer = [&](std::size_t i, bool marking) {
            const DrawItem& item = items[i];
            const ScreenCopy c = screenCopy(item, camera, view);
            if (!SDL_HasIntersection(&c.filled, &strip)) return;
            const SdlSpriteDrawer::InPage picture = *drawer.inPage(*item.texture);
            const SampledDrawing drawing({c.exact, c.source, item.texture->width(), item.texture->height(), c.flipX,
                                          c.flipY, c.r, c.g, c.b, c.a, !plainOpaque(c, picture.opaque)},
                                         strip);
            const SDL_Rect& needed = drawing.picturePixels();
            if (needed.w <= 0 || needed.h <= 0) return;
            const auto index = static_cast<std::uint16_t>(i + 1);
            if (marking && !drawing.marksFromPixels()) {
                drawing.markCovered(nullptr, 0, cover_.data(), strip.w, strip.x, strip.y, index);
                return;
            }
            pixels_.resize(static_cast<std::size_t>(needed.w) * needed.h);
            copyBrowserPicturePixels(picture.pixels.path(), needed, pixels_.data(), needed.w, false);
            if (picture.blueFirst)
                for (std::uint32_t& p : pixels_) p = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
            if (marking)
                drawing.markCovered(pixels_.data(), needed.w, cover_.data(), strip.w, strip.x, strip.y, index);
            else
                drawing.draw(pixels_.data(), needed.w, strip_.data(), strip.w, strip.x, strip.y, cover_.data(), index);
        };
        for (std::size_t i = items.size(); i-- > first;) layer(i, true);
        for (std::size_t i = first; i < items.size(); ++i) layer(i, false);
        kelvoro_put_over(strip_.data(), strip.x, strip.y, strip.w, strip.h);
    }
}

}  // namespace kel::web
