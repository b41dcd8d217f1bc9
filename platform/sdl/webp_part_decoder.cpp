/*
 * Decodes the parts strictly in order and stops at the first failure, so that when false comes
 * back, earlier parts may already be written and handed to `decoded`.
 */
#include "platform/sdl/webp_part_decoder.h"

#include <webp/decode.h>

#include <cstddef>

#include "platform/sdl/heap_policy.h"

namespace kel {

bool decodeWebpParts(const std::vector<WebpPart>& parts, int width, bool bgra, int stride,
                     const std::function<std::uint8_t*(const WebpPart&)>& rows,
                     const std::function<void(const WebpPart&)>& decoded) {
    const HeapReuse reuse;
    for (const WebpPart& part : parts) {
        WebPBitstreamFeatures webp;
        // Checked before rows(part) is asked for memory. At stride 400, a part 16 rows high gives
        // libwebp 6400 bytes to write in.
        if (WebPGetFeatures(part.data, part.size, &webp) != VP8_STATUS_OK || webp.has_animation ||
            webp.width != width || webp.height != part.height)
            return false;
        std::uint8_t* into = rows(part);
        const std::size_t bytes = static_cast<std::size_t>(stride) * part.height;
        const bool done = bgra ? WebPDecodeBGRAInto(part.data, part.size, into, bytes, stride) != nullptr
                               : WebPDecodeRGBAInto(part.data, part.size, into, bytes, stride) != nullptr;
        if (!done) return false;
        if (decoded) decoded(part);
    }
    return true;
}

}  // namespace kel
