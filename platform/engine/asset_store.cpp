#include "platform/engine/asset_store.h"

namespace kel {

AssetStore::AssetStore(std::string directory, ImageDecoder decoder)
    : directory_(std::move(directory)), decoder_(std::move(decoder)) {}

std::shared_ptr<Texture> AssetStore::texture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    const std::string path = pathOf(name + ".png");
    auto texture = decoder_(path, name);
    if (!texture) throw AssetError("cannot read picture " + path);
    texture->setEdgesPadded(true);  // the asset build pads every picture it makes
    texture->setReload([decoder = decoder_, path, name] {
        auto again = decoder(path, name);
        if (!again) throw AssetError("cannot read picture " + path);
        return std::move(again->pixels());
    });
    textures_.emplace(name, texture);
    return texture;
}

SpriteRef AssetStore::sprite(const std::string& name, Vec2 pivot) {
    return Sprite::whole(texture(name), pivot);
}

}  // namespace kel
