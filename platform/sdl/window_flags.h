#pragma once
#include <SDL.h>

namespace kel {

// The flags a window needs for the renderer SDL will pick for it (SDL_RENDER_DRIVER, or
// the first driver that paces presents): an OpenGL renderer on a window made without
// SDL_WINDOW_OPENGL (Metal without SDL_WINDOW_METAL) makes the window again, a new one
// in its place. Asked for at creation, the window is made once.
Uint32 rendererWindowFlags();

}  // namespace kel
