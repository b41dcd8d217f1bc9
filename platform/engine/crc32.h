#pragma once
#include <cstddef>
#include <cstdint>

namespace kel {

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320) of `size` bytes, going
// on from `crc`, the value of the bytes before them (0 for none).
std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace kel
