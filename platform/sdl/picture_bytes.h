#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/asset_store.h"

namespace kel {

// A picture's file, read whole by SDL.
struct PictureBytes {
    std::unique_ptr<void, decltype(&SDL_free)> bytes{nullptr, SDL_free};
    std::size_t size = 0;
    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(bytes.get()); }
};

// Throws AssetError naming the file when it cannot be read.
inline PictureBytes readPictureBytes(const std::string& path) {
    PictureBytes file;
    file.bytes.reset(SDL_LoadFile(path.c_str(), &file.size));
    if (!file.bytes) throw AssetError("cannot read picture " + path + ": " + SDL_GetError());
    return file;
}

}  // namespace kel
