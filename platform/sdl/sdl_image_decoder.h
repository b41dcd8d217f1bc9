#pragma once
#include <memory>
#include <string>

#include "platform/engine/texture.h"

namespace kel {

// Reads a picture file (WebP, also one stored in bands, or PNG) into a texture with rows
// from the bottom; throws AssetError naming the file.
std::shared_ptr<Texture> decodeImageFile(const std::string& path, const std::string& name);

// Writes RGBA pixels (rows from the top) as a PNG; throws std::runtime_error on failure.
void writePng(const std::string& path, int width, int height, const void* rgbaTopDown);

}  // namespace kel
