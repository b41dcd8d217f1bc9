#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kel {

// One independently decodable part of a WebP picture file: the picture's rows y to
// y + height - 1, whole width, as a bitstream of its own (libwebp's decoder reads it).
struct WebpPart {
    int y = 0;
    int height = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The parts of a WebP file whose picture is width × height. A still picture is one
// part, the whole file. A large picture the asset build stored in bands of rows is
// held as the frames of an animated WebP, each a band as wide as the picture, placed
// below the last and replacing what is under it: one part per band, so that a reader
// needs memory for one band at a time. Empty when the file is neither, or when its
// frames do not tile the picture that way.
std::vector<WebpPart> webpParts(const std::uint8_t* data, std::size_t size, int width, int height);

}  // namespace kel
