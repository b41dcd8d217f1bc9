#pragma once
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_bars.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/texture_cache.h"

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
    // Forgets every upload (after the renderer lost its textures).
    void forgetUploads() {
        uploads_ = {};
        bars_.forget();
    }

private:
    struct Uploaded {
        TexturePtr texture;
        bool opaque = false;
        explicit operator bool() const { return texture != nullptr; }
    };
    // The texture's upload, made now if needed; nullptr while the browser decodes it.
    Uploaded* upload(const Texture& texture);
    bool uploadFromBrowser(const Texture& texture, Uploaded& entry, bool& waiting);

    SDL_Renderer* renderer_;
    SdlBars bars_;
    TextureCache<Uploaded> uploads_;
};

}  // namespace kel
