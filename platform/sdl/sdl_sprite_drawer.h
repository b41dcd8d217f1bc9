#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_bars.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_pictures.h"
#endif

namespace kel {

// Draws a draw list with an SDL renderer (the window's GPU renderer) into the frame's
// place in the window: a frame that does not cover the window is clipped to its place
// and the bars get the background's colours. Textures are uploaded on first use and
// again whenever their committed version changes.
class SdlSpriteDrawer {
public:
    explicit SdlSpriteDrawer(SDL_Renderer* renderer) : renderer_(renderer), bars_(renderer) {}

    // Draws the list; false, with nothing drawn, while a picture it needs is still being
    // decoded by the browser (the screen then keeps the last frame).
    bool draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view);
    // Whether every picture the list draws is uploaded (uploading what is missing).
    bool ready(const std::vector<DrawItem>& items);
    // Whether every picture the list draws is uploaded (uploading nothing).
    bool uploaded(const std::vector<DrawItem>& items);
    // Uploads pictures of the list not uploaded yet, in order, until about `bytes` of
    // pixels are (at least one): false when none was (all are, or what is left still
    // decodes).
    bool uploadSome(const std::vector<DrawItem>& items, std::size_t bytes);
    // Draws a small picture of each upload format (the browser's pictures', the game's
    // own), with and without blending, and a filled rectangle into a small texture that
    // is then let go of: the renderer compiles its shaders, and a GPU emulated on the CPU
    // its drawing code, before a frame needs them.
    void warmDrawing();
#ifdef __EMSCRIPTEN__
    // From now on every picture uploaded leaves its pixels with the page, for drawing on
    // the CPU: a picture the browser decoded hands over the pixels it was uploaded from
    // (red first); one the game made is copied as it is (blue first).
    void keepPixelsInPage() { keepInPage_ = true; }
    // An uploaded picture's pixels the page keeps, whether every pixel is solid, and their
    // byte order.
    struct InPage {
        const web::BrowserPixels& pixels;
        bool opaque;
        bool blueFirst;
    };
    // None when the texture is not uploaded or its pixels are not kept.
    std::optional<InPage> inPage(const Texture& texture);
#endif
    // Forgets every upload (after the renderer lost its textures).
    void forgetUploads() {
        uploads_ = {};
        warmed_.clear();
        bars_.forget();
    }
    // In the page: uploads the picture file at `file` now, if the browser has decoded
    // it, for a texture of that file that a later frame draws (taken then, not uploaded
    // again). True once done or when it cannot be (false while it still decodes).
    bool warm(const std::string& file);
    // Lets go of every picture warmed that no frame has taken.
    void letGoOfWarmed() { warmed_.clear(); }

private:
    struct Uploaded {
        TexturePtr texture;
        bool opaque = false;
#ifdef __EMSCRIPTEN__
        std::optional<web::BrowserPixels> inPage;
        bool blueFirst = false;
#endif
        explicit operator bool() const { return texture != nullptr; }
    };
    // The texture's upload, made now if needed; nullptr while the browser decodes it.
    Uploaded* upload(const Texture& texture);
    bool uploadFromBrowser(const Texture& texture, Uploaded& entry, bool& waiting);
    // The ready browser picture at `file` into a new texture of that size.
    bool uploadBrowserPicture(const std::string& file, int width, int height, Uploaded& entry);

    SDL_Renderer* renderer_;
    SdlBars bars_;
    TextureCache<Uploaded> uploads_;
    std::map<std::string, Uploaded> warmed_;  // by file
#ifdef __EMSCRIPTEN__
    bool keepInPage_ = false;
#endif
};

}  // namespace kel
