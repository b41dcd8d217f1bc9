#include "platform/engine/asset_store.h"

namespace kel {

AssetStore::AssetStore(std::string directory, ImageDecoder decoder)
    : directory_(std::move(directory)), decoder_(std::move(decoder)) {}

std::shared_ptr<Texture> AssetStore::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    auto texture = decoder_(pathOf(name + ".png"), name);
    if (!texture) throw AssetError("cannot read picture " + pathOf(name + ".png"));
    textures_.emplace(name, texture);
    return texture;
}

SpriteRef AssetStore::sprite(const std::string& name, Vec2 pivot) {
    return Sprite::whole(texture(name), pivot);
}

}  // namespace kel
