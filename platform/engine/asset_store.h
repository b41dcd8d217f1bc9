#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/picture_file.h"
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

// Pictures by name ("menu_background" is <directory>/menu_background.webp), loaded once
// and shared while anything holds them. Their CPU pixels may be freed by a drawer and
// are then read from the file again.
//
// The store keeps every picture asked for since the running scene began. When a scene
// has loaded and drawn its first frame, releaseUnused() lets go of the pictures the new
// scene has not asked for: they live on only while something else holds them, and are
// read again if asked for later.
class AssetStore {
public:
    AssetStore(std::string directory, ImageDecoder decoder);

    const std::string& directory() const { return directory_; }
    std::string pathOf(const std::string& file) const { return directory_ + "/" + file; }

    std::shared_ptr<Texture> texture(const std::string& name);
    // A sprite over the whole picture with the given pivot.
    SpriteRef sprite(const std::string& name, Vec2 pivot = {0.5f, 0.5f});

    // The picture `name` will likely be drawn by a coming scene: the platform may get it
    // ready in idle time (the page decodes and uploads it), if its file is at hand now.
    // Nothing else changes: drawing it later gives the same pixels either way.
    void warm(const std::string& name) const {
        if (warmer_) warmer_(pathOf(name + kPictureFileEnding));
    }
    void setWarmer(std::function<void(const std::string& path)> warmer) { warmer_ = std::move(warmer); }

    // The coming scene will read the pixels of picture `name` (to cut or paint with it):
    // the platform may decode them meanwhile, if its file is at hand now (the page has the
    // browser decode them, and the scene load waits for them). The pixels are the same
    // either way.
    void readAhead(const std::string& name) const {
        if (reader_) reader_(pathOf(name + kPictureFileEnding));
    }
    void setReader(std::function<void(const std::string& path)> reader) { reader_ = std::move(reader); }

    // A new scene begins: what it asks for from now on is what it uses.
    void beginScene();
    // Lets go of every picture not asked for since beginScene().
    void releaseUnused();
    // Pictures the store itself keeps.
    std::size_t keptCount() const;

private:
    struct Entry {
        std::shared_ptr<Texture> kept;  // empty once released
        std::weak_ptr<Texture> alive;   // the same picture while anything holds it
        bool asked = false;             // since the running scene began
    };

    std::string directory_;
    ImageDecoder decoder_;
    std::function<void(const std::string& path)> warmer_;
    std::function<void(const std::string& path)> reader_;
    std::map<std::string, Entry> textures_;
};

}  // namespace kel
