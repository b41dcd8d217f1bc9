#pragma once
#include "platform/engine/texture.h"

namespace kel {

// Gives fully transparent pixels the colour of the visible pixels near them, so that
// filtering at a sprite's edge does not darken it. Two passes: in each, a fully
// transparent pixel takes the mean colour of the pixels around it (itself included)
// that are not transparent black, as they were before the pass; its alpha stays 0.
// `pixels` holds width × height of them, rows in either order.
void padClearPixels(Pixel* pixels, int width, int height);

// The same for a picture painted again over an earlier one of its size: `before` holds
// the earlier picture as painted and `beforePadded` as padded. Padding reaches two
// columns, so only the columns within two of those that differ from `before` are padded
// again; the others are taken from `beforePadded`.
void padClearPixelsAgain(const Pixel* before, const Pixel* beforePadded, Pixel* pixels, int width, int height);

}  // namespace kel
