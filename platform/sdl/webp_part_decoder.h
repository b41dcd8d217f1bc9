#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/webp_parts.h"

namespace kel {

// The parts of a WebP picture file (platform/engine/webp_parts.h), `width` pixels wide,
// decoded by libwebp one after another, blue first when `bgra`, else red first: each
// into rows(part) (its height in rows of `stride` bytes, top first), then decoded(part)
// is called. libwebp takes a buffer of a part's size for each part; it is reused from
// one part to the next (HeapReuse). False when a part is damaged or is not `width` × its
// height.
bool decodeWebpParts(const std::vector<WebpPart>& parts, int width, bool bgra, int stride,
                     const std::function<std::uint8_t*(const WebpPart&)>& rows,
                     const std::function<void(const WebpPart&)>& decoded = {});

}  // namespace kel
