#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace kel {

// Fills the bars around a frame that does not cover its window with the colours of
// the frame's backmost picture (the scene's background): each row of the window
// beside the picture takes the mean colour of the picture's row there, and the rows
// above and below it take those of its top and bottom rows. So a background's
// gradient runs on across the bars.
class SdlBars {
public:
    explicit SdlBars(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlBars();
    SdlBars(const SdlBars&) = delete;
    SdlBars& operator=(const SdlBars&) = delete;

    void draw(const DrawItem& background, const Camera& camera, const Viewport& view);

private:
    struct RowColours {
        SDL_Texture* strip = nullptr;  // 1 pixel wide, one row per source row, from the top
        std::uint64_t version = 0;
        std::weak_ptr<const Texture> source;
        Rect rect;
        Pixel top, bottom;
    };
    RowColours& rowColours(const DrawItem& item);

    SDL_Renderer* renderer_;
    std::map<const Texture*, RowColours> cache_;
};

}  // namespace kel
