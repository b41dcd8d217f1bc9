#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"
#include "platform/sdl/sdl_bars.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kel {

// Draws a draw list with an SDL renderer (the window's GPU renderer, or the software
// renderer of a screenshot), into the frame's place in the window: a frame that does
// not cover the window is clipped to its place and the bars get the background's
// colours. Textures are uploaded on first use and again whenever their committed
// version changes.
class SdlSpriteDrawer {
public:
    explicit SdlSpriteDrawer(SDL_Renderer* renderer) : renderer_(renderer), bars_(renderer) {}
    ~SdlSpriteDrawer();
    SdlSpriteDrawer(const SdlSpriteDrawer&) = delete;
    SdlSpriteDrawer& operator=(const SdlSpriteDrawer&) = delete;

    void draw(const std::vector<DrawItem>& items, const Camera& camera, const Viewport& view);

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
    };
    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture);
    void forgetUnused();

    SDL_Renderer* renderer_;
    SdlBars bars_;
    std::map<const Texture*, Uploaded> uploads_;
};

}  // namespace kel
