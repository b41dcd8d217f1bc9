/*
 * Hands out one shared texture per name, reading a picture's size first and its pixels on demand.
 * Each entry holds a strong and a weak reference: releaseUnused() drops the strong one if
 * texture() has not asked since beginScene(), and the weak one finds the picture again while
 * others hold it.
 */
#include "platform/engine/asset_store.h"

#include <utility>

#include "platform/engine/picture_file.h"

namespace kel {

AssetStore::AssetStore(std::string directory, ImageDecoder decoder)
    : directory_(std::move(directory)), decoder_(std::move(decoder)) {}

std::shared_ptr<Texture> AssetStore::texture(const std::string& name) {
    Entry& entry = textures_[name];
    entry.asked = true;
    if (entry.kept) return entry.kept;
    // Takes back a released picture that is still in use, so that no second texture is made for
    // the same name.
    if ((entry.kept = entry.alive.lock())) return entry.kept;
    const std::string path = pathOf(name + kPictureFileEnding);
    // Captures copies and not `this`, as the texture keeps this function and may outlive the
    // store.
    auto read = [decoder = decoder_, path, name] {
        auto again = decoder(path, name);
        if (!again) throw AssetError("cannot read picture " + path);
        return std::move(again->pixels());
    };
    // Only the size is read now: the pixels when first drawn or cut, so that a scene's
    // pictures are not all held decoded at once.
    std::shared_ptr<Texture> texture;
    if (const auto size = pictureFileSize(path)) {
        texture = Texture::deferred(size->first, size->second, name, std::move(read));
        texture->setFile(path);
    } else {
        texture = decoder_(path, name);
        if (!texture) throw AssetError("cannot read picture " + path);
        texture->setReload(std::move(read));
    }
    texture->setEdgesPadded(true);  // the asset build pads every picture it makes
    entry.kept = texture;
    entry.alive = texture;
    return texture;
}

void AssetStore::beginScene() {
    for (auto& [name, entry] : textures_) entry.asked = false;
}

void AssetStore::releaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Entry& entry = it->second;
        if (!entry.asked) entry.kept.reset();
        // The strong reference must go first: only then does expired() tell whether anyone else
        // holds the picture. erase() returns the next entry, which keeps the loop valid.
        it = !entry.kept && entry.alive.expired() ? textures_.erase(it) : std::next(it);
    }
}

std::size_t AssetStore::keptCount() const {
    std::size_t n = 0;
    for (const auto& [name, entry] : textures_) n += entry.kept != nullptr;
    return n;
}

SpriteRef AssetStore::sprite(const std::string& name, Vec2 pivot) {
    return Sprite::whole(texture(name), pivot);
}

}  // namespace kel
