#pragma once
#include <SDL.h>

#include "platform/engine/texture.h"

namespace kel {

// The pixel format of every uploaded picture and of the off-screen target: the
// window's own 32-bit layout, so that copies need no channel shuffle.
constexpr Uint32 kDrawFormat = SDL_PIXELFORMAT_ARGB8888;

// A texture's pixels as a kDrawFormat surface with rows from the top. Fully
// transparent pixels take the colour of an opaque neighbour (two passes), so that
// filtering at a sprite's edge does not darken it. A picture read from a file whose
// pixels the texture does not hold is decoded from the file straight into the surface;
// throws AssetError naming the file when it cannot be read.
struct UploadSurface {
    SDL_Surface* surface = nullptr;  // owned by the caller
    bool opaque = false;             // every pixel has full alpha
};
UploadSurface makeUploadSurface(const Texture& texture);

}  // namespace kel
