#include "platform/web/read_back_frame.h"

#include <emscripten.h>

#include <cstdint>

namespace kel::web {

namespace {

PartsShown partsShown = PartsShown::ByRenderer;

// Parts that cover more than this share of the canvas are drawn as a whole frame on it:
// the page's thread waits for all the drawing of parts it reads back.
constexpr std::int64_t kWholeShare = 4;  // a quarter

// clang-format off
// Whether WebGL is drawn on the CPU: the renderer's own name where the browser gives it.
EM_JS(int, kelvoro_webgl_emulated, (), {
    const gl = GLctx;
    if (!gl) return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? 1 : 0;
});

// Parts are drawn into a texture of the canvas's size bound where SDL draws (its
// window's framebuffer, which it binds only when it changes targets): SDL draws as it
// would on the page's canvas, rows from the bottom. Made (or made again at a new size)
// and cleared here, the bindings left as they were: the browser fills a new texture
// only where it is first used, which takes long for one of the whole canvas.
EM_JS(void, kelvoro_size_parts, (int w, int h), {
    const gl = GLctx;
    let parts = Module.partsFrame;
    if (parts && parts.width === w && parts.height === h) return;
    if (!parts) parts = Module.partsFrame = { texture: gl.createTexture(), buffer: gl.createFramebuffer() };
    const texture = gl.getParameter(gl.TEXTURE_BINDING_2D);
    const buffer = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    gl.bindTexture(gl.TEXTURE_2D, parts.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.bindFramebuffer(gl.FRAMEBUFFER, parts.buffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, parts.texture, 0);
    const scissored = gl.isEnabled(gl.SCISSOR_TEST);
    const clearColor = gl.getParameter(gl.COLOR_CLEAR_VALUE);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(0, 0, 0, 0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.clearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    if (scissored) gl.enable(gl.SCISSOR_TEST);
    gl.bindFramebuffer(gl.FRAMEBUFFER, buffer);
    parts.width = w;
    parts.height = h;
});

EM_JS(void, kelvoro_draw_into_parts, (), {
    GLctx.bindFramebuffer(GLctx.FRAMEBUFFER, Module.partsFrame.buffer);
});

EM_JS(void, kelvoro_draw_on_canvas, (), {
    GLctx.bindFramebuffer(GLctx.FRAMEBUFFER, null);
});

EM_JS(void, kelvoro_forget_parts, (), {
    Module.partsFrame = null;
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

// After the first whole frame, while the page is idle: the texture of parts and the 2D
// canvas made ahead of the first frame that draws parts, which would wait for both.
EM_JS(void, kelvoro_ready_parts, (int w, int h), {
    const ready = () => {
        if (!GLctx || GLctx.isContextLost() || Module.partsFrame) return;
        kelvoro_size_parts(w, h);
        GLctx.flush();
        kelvoro_size_over();
        Module.overCanvas.context.clearRect(0, 0, 1, 1);
    };
    if (window.requestIdleCallback) requestIdleCallback(ready, { timeout: 1000 });
    else setTimeout(ready, 0);
});

// The window rectangle (x, y, w, h) of the parts, `height` rows high, onto the 2D canvas.
EM_JS(void, kelvoro_show_part, (int x, int y, int w, int h, int height), {
    const over = Module.overCanvas;
    if (!over.drawn) over.element.style.visibility = 'visible';
    const bytes = w * h * 4;
    if (!Module.readBack || Module.readBack.length < bytes) Module.readBack = new Uint8Array(bytes);
    const rows = Module.readBack.subarray(0, bytes);
    GLctx.readPixels(x, height - y - h, w, h, GLctx.RGBA, GLctx.UNSIGNED_BYTE, rows);
    let image = Module.shownImage;
    if (!image || image.width !== w || image.height !== h) image = Module.shownImage = new ImageData(w, h);
    const line = w * 4;
    for (let r = 0; r < h; ++r) image.data.set(rows.subarray((h - 1 - r) * line, (h - r) * line), r * line);
    over.context.putImageData(image, x, y);
    const box = over.drawn;
    over.drawn = box ? { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x + w), y1: Math.max(box.y1, y + h) }
                     : { x0: x, y0: y, x1: x + w, y1: y + h };
});
// clang-format on

}  // namespace

void showParts(PartsShown how) { partsShown = how; }

bool readsBackParts() {
    if (partsShown == PartsShown::ByRenderer) partsShown = kelvoro_webgl_emulated() ? PartsShown::ReadBack : PartsShown::OnCanvas;
    return partsShown == PartsShown::ReadBack;
}

bool ReadBackFrame::draw(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                         const Viewport& view, bool whole) {
    const PixelSize size = view.window();
    if (size.width <= 0 || size.height <= 0) return true;
    if (!drawer.ready(items)) return false;
    const std::vector<SDL_Rect> areas = redraw_.changes(items, camera, view, whole);
    if (areas.empty()) return true;
    std::int64_t covered = 0;
    for (const SDL_Rect& area : areas) covered += std::int64_t{area.w} * area.h;
    if (covered * kWholeShare > std::int64_t{size.width} * size.height) {
        drawer.draw(items, camera, view);
        SDL_RenderPresent(renderer_);
        kelvoro_clear_over();
        if (!partsReadied_) kelvoro_ready_parts(size.width, size.height);
        partsReadied_ = true;
        return true;
    }
    SDL_RenderFlush(renderer_);  // what SDL queued before goes where it was meant for
    kelvoro_size_parts(size.width, size.height);
    kelvoro_draw_into_parts();
    drawer.drawAreas(items, camera, view, areas);
    SDL_RenderFlush(renderer_);
    kelvoro_size_over();
    for (const SDL_Rect& area : areas) kelvoro_show_part(area.x, area.y, area.w, area.h, size.height);
    kelvoro_draw_on_canvas();
    return true;
}

void ReadBackFrame::forget() {
    kelvoro_forget_parts();
    partsReadied_ = false;
}

}  // namespace kel::web
