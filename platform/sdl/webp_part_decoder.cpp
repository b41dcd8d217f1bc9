#include "platform/sdl/webp_part_decoder.h"

#include <webp/decode.h>

#include <cstddef>

namespace kel {

bool decodeWebpPart(const WebpPart& part, int width, bool bgra, std::uint8_t* rows, int stride) {
    WebPBitstreamFeatures webp;
    if (WebPGetFeatures(part.data, part.size, &webp) != VP8_STATUS_OK || webp.has_animation || webp.width != width ||
        webp.height != part.height)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(stride) * part.height;
    return bgra ? WebPDecodeBGRAInto(part.data, part.size, rows, bytes, stride) != nullptr
                : WebPDecodeRGBAInto(part.data, part.size, rows, bytes, stride) != nullptr;
}

}  // namespace kel
