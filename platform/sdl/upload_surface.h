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

// The whole picture scaled to w × h (as SDL_SoftStretchLinear scales it), for a picture
// that makeUploadSurface reads from a WebP file stored in bands of rows: decoded and
// scaled a band at a time, so that the picture at its own size is never in memory
// whole. Null where that does not apply (another file type, a picture in one part,
// pixels held, smaller than 2 × 2): makeUploadSurface and a scaling of its result do it
// then.
UploadSurface readScaledUploadSurface(const Texture& texture, int w, int h);

// Whether the picture's file says, without decoding it, that every pixel is solid (a
// WebP file without alpha); false when it cannot tell.
bool fileSaysOpaque(const Texture& texture);

}  // namespace kel
