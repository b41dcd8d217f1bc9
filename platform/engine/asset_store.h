#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/sprite.h"
#include "platform/engine/texture.h"

namespace kel {

// Raised when an asset is missing or unreadable; the message names the file.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes an image file into a texture (rows from the bottom) or throws AssetError.
using ImageDecoder = std::function<std::shared_ptr<Texture>(const std::string& path, const std::string& name)>;

// Pictures by name ("menu_background" is <directory>/menu_background.png), loaded once.
// Their CPU pixels may be freed by a drawer and are then read from the file again.
class AssetStore {
public:
    AssetStore(std::string directory, ImageDecoder decoder);

    const std::string& directory() const { return directory_; }
    std::string pathOf(const std::string& file) const { return directory_ + "/" + file; }

    std::shared_ptr<Texture> texture(const std::string& name);
    // A sprite over the whole picture with the given pivot.
    SpriteRef sprite(const std::string& name, Vec2 pivot = {0.5f, 0.5f});

private:
    std::string directory_;
    ImageDecoder decoder_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace kel
