#pragma once
#include <SDL.h>

namespace kel {

// The SDL_image calls the game makes. On the Linux desktop the library (and the image
// libraries it brings with it: PNG, JPEG, TIFF and theirs) is loaded when a picture
// first needs it, as the first frame's pictures are WebP read by libwebp; elsewhere it
// is linked in.
struct ImageLibrary {
    SDL_Surface* (*load)(const char* file);
    SDL_Surface* (*loadRw)(SDL_RWops* source, int freeSource);
    int (*savePng)(SDL_Surface* surface, const char* file);
};

// The library's calls, loaded on the first call; null when it cannot be loaded
// (SDL_GetError() tells why).
const ImageLibrary* imageLibrary();

}  // namespace kel
