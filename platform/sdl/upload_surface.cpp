#include "platform/sdl/upload_surface.h"

#ifdef KELVORO_DECODE_WEBP
#include <webp/decode.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/asset_store.h"
#include "platform/engine/edge_padding.h"
#include "platform/sdl/image_library.h"

namespace kel {

namespace {

Uint32 argb(const Pixel& p) {
    return static_cast<Uint32>(p.a) << 24 | static_cast<Uint32>(p.r) << 16 | static_cast<Uint32>(p.g) << 8 | p.b;
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

bool allOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const Uint32* line = row(s, y);
        if (!std::all_of(line, line + s->w, [](Uint32 p) { return p >> 24 == 255; })) return false;
    }
    return true;
}

// A picture file's bytes decoded into a kDrawFormat surface of the texture's size.
// On the desktop a WebP picture is decoded by libwebp straight into the surface (its
// bytes, blue first, are libwebp's BGRA); other files go through SDL_image and a
// conversion.
UploadSurface decodeUploadSurface(const Texture& t, const std::uint8_t* data, std::size_t size) {
#ifdef KELVORO_DECODE_WEBP
    WebPBitstreamFeatures webp;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0) {
        if (WebPGetFeatures(data, size, &webp) != VP8_STATUS_OK)
            throw AssetError("cannot read picture " + t.file() + ": not a readable WebP picture");
        if (webp.width != t.width() || webp.height != t.height())
            throw AssetError("picture " + t.file() + " changed size on reading it again");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, webp.width, webp.height, 32, kDrawFormat);
        if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
        if (!WebPDecodeBGRAInto(data, size, static_cast<std::uint8_t*>(s->pixels),
                                static_cast<std::size_t>(s->pitch) * s->h, s->pitch)) {
            SDL_FreeSurface(s);
            throw AssetError("cannot read picture " + t.file() + ": damaged WebP data");
        }
        return {s, !webp.has_alpha || allOpaque(s)};
    }
#endif
    const ImageLibrary* image = imageLibrary();
    SDL_Surface* loaded = image ? image->loadRw(SDL_RWFromConstMem(data, static_cast<int>(size)), 1) : nullptr;
    if (!loaded) throw AssetError("cannot read picture " + t.file() + ": " + SDL_GetError());
    const bool anyAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || loaded->format->palette != nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, kDrawFormat, 0);
    SDL_FreeSurface(loaded);
    if (!s) throw AssetError("cannot convert picture " + t.file() + ": " + SDL_GetError());
    if (s->w != t.width() || s->h != t.height()) {
        SDL_FreeSurface(s);
        throw AssetError("picture " + t.file() + " changed size on reading it again");
    }
    return {s, !anyAlpha || allOpaque(s)};
}

// The picture's file read and decoded into kDrawFormat, without the texture's own copy
// of its pixels.
UploadSurface readUploadSurface(const Texture& t) {
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(t.file().c_str(), &size);
    if (!bytes) throw AssetError("cannot read picture " + t.file() + ": " + SDL_GetError());
    const std::unique_ptr<void, decltype(&SDL_free)> owned(bytes, SDL_free);
    return decodeUploadSurface(t, static_cast<const std::uint8_t*>(bytes), size);
}

}  // namespace

UploadSurface makeUploadSurface(const Texture& t) {
    // A picture as its file holds it (padded by the build, not written since) is read
    // from the file: its pixels need not pass through the texture.
    if (!t.file().empty() && !t.pixelsHeld() && t.edgesPadded()) return readUploadSurface(t);
    const int w = t.width(), h = t.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const std::vector<Pixel>& held = t.pixels();
    const bool anyClear = !t.edgesPadded() && std::any_of(held.begin(), held.end(), [](const Pixel& p) { return p.a == 0; });
    std::vector<Pixel> padded;
    if (anyClear) {
        padded = held;
        padClearPixels(padded.data(), w, h);
    }
    const std::vector<Pixel>& pixels = anyClear ? padded : held;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const Pixel* in = &pixels[static_cast<std::size_t>(h - 1 - y) * w];
        Uint32* out = row(s, y);
        for (int x = 0; x < w; ++x) {
            out[x] = argb(in[x]);
            opaque &= in[x].a == 255;
        }
    }
    return {s, opaque};
}

}  // namespace kel
