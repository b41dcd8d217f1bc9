#pragma once
#include <cstdint>

#include "platform/engine/webp_parts.h"

namespace kel {

// One part of a WebP picture file decoded by libwebp into `rows` (the part's height in
// rows of `stride` bytes, top first), blue first when `bgra`, else red first. False
// when the part is damaged or is not `width` × its height.
bool decodeWebpPart(const WebpPart& part, int width, bool bgra, std::uint8_t* rows, int stride);

}  // namespace kel
