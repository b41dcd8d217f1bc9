#include "platform/sdl/upload_surface.h"

#include <webp/decode.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/asset_store.h"
#include "platform/engine/edge_padding.h"
#include "platform/engine/webp_parts.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/picture_bytes.h"
#include "platform/sdl/row_stretch.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/webp_part_decoder.h"

namespace kel {

namespace {

// A picture as its file holds it (padded by the build, not written since) is read from
// the file: its pixels need not pass through the texture.
bool readFromFile(const Texture& t) { return !t.file().empty() && !t.pixelsHeld() && t.edgesPadded(); }

bool isWebp(const std::uint8_t* data, std::size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WEBP", 4) == 0;
}

// The WebP header of the texture's picture file, which must be readable and of the
// texture's size.
WebPBitstreamFeatures webpFeatures(const Texture& t, const std::uint8_t* data, std::size_t size) {
    WebPBitstreamFeatures webp;
    if (WebPGetFeatures(data, size, &webp) != VP8_STATUS_OK)
        throw AssetError("cannot read picture " + t.file() + ": not a readable WebP picture");
    if (webp.width != t.width() || webp.height != t.height())
        throw AssetError("picture " + t.file() + " changed size on reading it again");
    return webp;
}

static_assert(sizeof(Pixel) == 4 && std::endian::native == std::endian::little);

// A pixel's four bytes as one word: red in the low byte, alpha in the high one.
Uint32 wordOf(const Pixel* p) {
    Uint32 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether any of the `count` pixels is fully transparent. Plain loops over words: a
// size-optimised build calls a function for each element an algorithm or a vector
// hands over.
bool anyClearPixel(const Pixel* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (wordOf(pixels + i) >> 24 == 0) return true;
    return false;
}

// `w` pixels written as kDrawFormat words (alpha, red, green, blue from the high byte:
// red and blue swap places); returns the AND of the words written, whose high byte is
// 255 only when every pixel is solid.
Uint32 argbRow(const Pixel* in, Uint32* out, int w) {
    Uint32 all = 0xffffffffu;
    for (int x = 0; x < w; ++x) {
        const Uint32 v = wordOf(in + x);
        const Uint32 word = (v & 0xff00ff00u) | (v & 0xffu) << 16 | (v >> 16 & 0xffu);
        out[x] = word;
        all &= word;
    }
    return all;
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
// A WebP picture is decoded by libwebp straight into the surface, a part at a time (its
// bytes, blue first, are libwebp's BGRA); other files go through SDL_image and a
// conversion.
UploadSurface decodeUploadSurface(const Texture& t, const std::uint8_t* data, std::size_t size) {
    if (isWebp(data, size)) {
        const WebPBitstreamFeatures webp = webpFeatures(t, data, size);
        const std::vector<WebpPart> parts = webpParts(data, size, webp.width, webp.height);
        if (parts.empty()) throw AssetError("cannot read picture " + t.file() + ": not a readable WebP picture");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, webp.width, webp.height, 32, kDrawFormat);
        if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
        SurfacePtr decoded(s);
        const auto into = [s](const WebpPart& part) { return reinterpret_cast<std::uint8_t*>(row(s, part.y)); };
        if (!decodeWebpParts(parts, webp.width, true, s->pitch, into))
            throw AssetError("cannot read picture " + t.file() + ": damaged WebP data");
        return {decoded.release(), !webp.has_alpha || allOpaque(s)};
    }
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
    const PictureBytes file = readPictureBytes(t.file());
    return decodeUploadSurface(t, file.data(), file.size);
}

// A picture stored in bands: each is decoded into one buffer of a band's rows, so that
// its pages are faulted in once, and scaled. The buffer has a row more at its top, where
// the last row of the band before is kept for the scaler while the next is decoded.
UploadSurface decodeScaledParts(const Texture& t, const std::vector<WebpPart>& parts,
                                const WebPBitstreamFeatures& webp, int w, int h) {
    int tallest = 0;
    for (const WebpPart& part : parts) tallest = std::max(tallest, part.height);
    const std::size_t width = static_cast<std::size_t>(webp.width);
    std::vector<Uint32> rows(width * (tallest + 1));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    SurfacePtr scaled(s);
    RowStretch stretch(webp.width, webp.height, s);
    bool opaque = !webp.has_alpha;
    Uint32* const band = rows.data() + width;
    const auto scale = [&](const WebpPart& part) {
        for (int y = 0; y < part.height; ++y) {
            const Uint32* line = band + y * width;
            if (webp.has_alpha && opaque)
                opaque = std::all_of(line, line + width, [](Uint32 p) { return p >> 24 == 255; });
            stretch.add(line);
        }
        std::copy_n(band + (part.height - 1) * width, width, rows.data());
        stretch.lastRowMoved(rows.data());
    };
    const auto into = [band](const WebpPart&) { return reinterpret_cast<std::uint8_t*>(band); };
    if (!decodeWebpParts(parts, webp.width, true, static_cast<int>(width * 4), into, scale) || !stretch.done())
        throw AssetError("cannot read picture " + t.file() + ": damaged WebP data");
    return {scaled.release(), opaque};
}


}  // namespace

UploadSurface readScaledUploadSurface(const Texture& t, int w, int h) {
    if (!readFromFile(t) || t.width() < 2 || t.height() < 2) return {};
    const PictureBytes file = readPictureBytes(t.file());
    if (!isWebp(file.data(), file.size)) return {};
    const WebPBitstreamFeatures webp = webpFeatures(t, file.data(), file.size);
    const std::vector<WebpPart> parts = webpParts(file.data(), file.size, webp.width, webp.height);
    if (parts.empty()) throw AssetError("cannot read picture " + t.file() + ": not a readable WebP picture");
    if (parts.size() == 1) return {};
    return decodeScaledParts(t, parts, webp, w, h);
}

bool fileSaysOpaque(const Texture& t) {
    if (!readFromFile(t)) return false;
    SDL_RWops* file = SDL_RWFromFile(t.file().c_str(), "rb");
    if (!file) return false;
    std::uint8_t head[64];
    const std::size_t got = SDL_RWread(file, head, 1, sizeof head);
    SDL_RWclose(file);
    WebPBitstreamFeatures webp;
    return isWebp(head, got) && WebPGetFeatures(head, got, &webp) == VP8_STATUS_OK && !webp.has_alpha;
}

UploadSurface makeUploadSurface(const Texture& t) {
    if (readFromFile(t)) return readUploadSurface(t);
    const int w = t.width(), h = t.height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kDrawFormat);
    if (!s) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    const std::vector<Pixel>& held = t.pixels();
    const std::size_t count = held.size();
    const bool anyClear = !t.edgesPadded() && anyClearPixel(held.data(), count);
    std::vector<Pixel> padded;
    if (anyClear) {
        padded.assign(held.data(), held.data() + count);
        padClearPixels(padded.data(), w, h);
    }
    const Pixel* pixels = anyClear ? padded.data() : held.data();
    Uint32 all = 0xffffffffu;
    for (int y = 0; y < h; ++y) all &= argbRow(pixels + static_cast<std::size_t>(h - 1 - y) * w, row(s, y), w);
    return {s, all >> 24 == 255};
}

}  // namespace kel
