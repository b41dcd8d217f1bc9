#include "platform/web/read_back_frame.h"

#include <emscripten.h>


namespace kel::web {

namespace {

bool offPage = false;

// clang-format off
// The context is made on a canvas of its own, off the page and of the page canvas's size
// while SDL sets up its renderer; the page's canvas stays Module.canvas for everything else.
EM_JS(void, kelvoro_context_off_page, (), {
    const canvas = document.createElement('canvas');
    canvas.width = Module.canvas.width;
    canvas.height = Module.canvas.height;
    Module.pageCanvas = Module.canvas;
    Module.canvas = canvas;
});

// Its own buffer is never drawn on, and so kept at one pixel.
EM_JS(void, kelvoro_context_made, (), {
    if (!Module.pageCanvas) return;
    Module.canvas.width = Module.canvas.height = 1;
    Module.canvas = Module.pageCanvas;
});

// A texture of the canvas's size bound where SDL draws (its window's framebuffer, which
// it binds only when it changes targets): SDL draws as it would on the page's canvas,
// rows from the bottom, and the texture keeps each frame.
EM_JS(void, kelvoro_frame_buffer, (int w, int h), {
    const gl = GLctx;
    let frame = Module.offPageFrame;
    if (!frame) frame = Module.offPageFrame = { texture: gl.createTexture(), buffer: gl.createFramebuffer() };
    const bound = gl.getParameter(gl.TEXTURE_BINDING_2D);
    gl.bindTexture(gl.TEXTURE_2D, frame.texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    gl.bindTexture(gl.TEXTURE_2D, bound);
    gl.bindFramebuffer(gl.FRAMEBUFFER, frame.buffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, frame.texture, 0);
});

EM_JS(void, kelvoro_forget_frame_buffer, (), {
    Module.offPageFrame = null;
});

// The window rectangle (x, y, w, h) of the frame, `height` rows high, onto the page's canvas.
EM_JS(void, kelvoro_show_area, (int x, int y, int w, int h, int height), {
    let shown = Module.shownContext;
    if (!shown) shown = Module.shownContext = Module.canvas.getContext('2d', { alpha: false });
    const bytes = w * h * 4;
    if (!Module.readBack || Module.readBack.length < bytes) Module.readBack = new Uint8Array(bytes);
    const rows = Module.readBack.subarray(0, bytes);
    GLctx.readPixels(x, height - y - h, w, h, GLctx.RGBA, GLctx.UNSIGNED_BYTE, rows);
    let image = Module.shownImage;
    if (!image || image.width !== w || image.height !== h) image = Module.shownImage = new ImageData(w, h);
    const line = w * 4;
    for (let r = 0; r < h; ++r) image.data.set(rows.subarray((h - 1 - r) * line, (h - r) * line), r * line);
    shown.putImageData(image, x, y);
});
// clang-format on

}  // namespace

void drawOffPage() { offPage = true; }

bool drawsOffPage() { return offPage; }

void makeContextOffPage() { kelvoro_context_off_page(); }

void contextMade() { kelvoro_context_made(); }

bool ReadBackFrame::draw(SdlSpriteDrawer& drawer, const std::vector<DrawItem>& items, const Camera& camera,
                         const Viewport& view, bool whole) {
    const PixelSize size = view.window();
    if (size.width <= 0 || size.height <= 0) return true;
    if (!drawer.ready(items)) return false;
    if (size != frameSize_) {
        SDL_RenderFlush(renderer_);  // what SDL queued before goes where it was meant for
        kelvoro_frame_buffer(size.width, size.height);
        frameSize_ = size;
        whole = true;
    }
    const std::vector<SDL_Rect> areas = redraw_.changes(items, camera, view, whole);
    if (areas.empty()) return true;
    const SDL_Rect& first = areas.front();
    if (areas.size() == 1 && first.w == size.width && first.h == size.height)
        drawer.draw(items, camera, view);
    else
        drawer.drawAreas(items, camera, view, areas);
    SDL_RenderFlush(renderer_);
    for (const SDL_Rect& area : areas) kelvoro_show_area(area.x, area.y, area.w, area.h, size.height);
    return true;
}

void ReadBackFrame::forget() {
    kelvoro_forget_frame_buffer();
    frameSize_ = {};
}

}  // namespace kel::web
