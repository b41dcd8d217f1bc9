#pragma once
#include <optional>
#include <string>
#include <utility>

namespace kel {

// A picture asset <name> is the file <name>.webp: lossless WebP, as the asset build
// stores every picture.
inline constexpr const char* kPictureFileEnding = ".webp";

// Width and height from a WebP file's header (lossless or extended), or nothing when
// the file has no such header or reads as larger than 32768 pixels a side.
std::optional<std::pair<int, int>> pictureFileSize(const std::string& path);

// Whether a WebP file's header says it holds frames: how the asset build stores a large
// picture in bands of rows (platform/engine/webp_parts.h).
bool pictureFileInBands(const std::string& path);

}  // namespace kel
