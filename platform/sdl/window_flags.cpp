/*
 * Works out the window flag from SDL's hint and driver list alone, without making a renderer.
 */
#include "platform/sdl/window_flags.h"

#include <string>

namespace kel {

namespace {

Uint32 flagsFor(const std::string& driver) {
    // A prefix match, so that opengles2 counts as well as opengl.
    if (driver.rfind("opengl", 0) == 0) return SDL_WINDOW_OPENGL;
    if (driver == "metal") return SDL_WINDOW_METAL;
    return 0;
}

}  // namespace

Uint32 rendererWindowFlags() {
    const int count = SDL_GetNumRenderDrivers();
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info{};
    if (asked)
        for (int i = 0; i < count; ++i)
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcasecmp(asked, info.name) == 0) return flagsFor(info.name);
    // Also reached when the hint names no listed driver.
    for (int i = 0; i < count; ++i)
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0)
            return flagsFor(info.name);
    return 0;
}

}  // namespace kel
