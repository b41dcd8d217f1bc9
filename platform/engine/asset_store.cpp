#include "platform/engine/asset_store.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace kel {

namespace {

// Width and height from a PNG file's header, or nothing when it has none.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    unsigned char head[24];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    const bool whole = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (!whole || std::memcmp(head, signature, sizeof signature) != 0) return std::nullopt;
    const auto number = [&](int at) {
        return std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 | std::uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    const std::uint32_t w = number(16), h = number(20);
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

}  // namespace

AssetStore::AssetStore(std::string directory, ImageDecoder decoder)
    : directory_(std::move(directory)), decoder_(std::move(decoder)) {}

std::shared_ptr<Texture> AssetStore::texture(const std::string& name) {
    Entry& entry = textures_[name];
    entry.asked = true;
    if (entry.kept) return entry.kept;
    if ((entry.kept = entry.alive.lock())) return entry.kept;
    const std::string path = pathOf(name + ".png");
    auto read = [decoder = decoder_, path, name] {
        auto again = decoder(path, name);
        if (!again) throw AssetError("cannot read picture " + path);
        return std::move(again->pixels());
    };
    // Only the size is read now: the pixels when first drawn or cut, so that a scene's
    // pictures are not all held decoded at once.
    std::shared_ptr<Texture> texture;
    if (const auto size = pngSize(path)) {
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
