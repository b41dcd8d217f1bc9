#pragma once
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/viewport.h"

namespace kel {

// The bars around a frame that does not cover its window take the colours of the
// frame's backmost picture (the scene's background): each window row beside the
// picture takes the mean colour of the picture's row there, and the rows above and
// below it take those of its top and bottom rows. So a background's gradient runs on
// across the bars.

// The mean colour of each row of `source` in `texture`, weighted by alpha and opaque,
// from the top; one black row when the rectangle is empty. A picture whose pixels were
// freed is read again for this and freed once more.
std::vector<Pixel> barColours(const Texture& texture, const Rect& source);

// Where the background's top and bottom edges lie in the window (unrounded pixels).
struct BarEdges {
    float top, bottom;
};
BarEdges barEdges(const DrawItem& background, const Camera& camera, const Viewport& view);

}  // namespace kel
