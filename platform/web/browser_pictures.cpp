/*
 * Reaches from C++ into the page's map of decoded pictures, keyed by path, through small scripts.
 * Numeric states come back as Decoding, Ready or Failed; the pixels of a ready picture are then
 * uploaded into a GL texture or copied block by block into the program's memory. Pixels can also
 * go the other way, from a surface into the page. A BrowserPixels owns the map entry of pixels
 * kept under a made-up name and removes it when destroyed or assigned over.
 */
#include "platform/web/browser_pictures.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

namespace kel::web {

namespace {

// Read only by decodeAhead and decodingInBrowser; the other calls here reach the page whatever it
// says.
bool inBrowser = true;

// clang-format off
// The picture machinery is platform/web/browser_pictures.js. States: 0 decoding,
// 1 ready, 2 failed.
EM_JS(int, kelvoro_picture_state, (const char* path), {
    return Module.kelvoroPicture(UTF8ToString(path)).state;
});

EM_JS(void, kelvoro_picture_ahead, (const char* path), {
    Module.kelvoroPicture(UTF8ToString(path)).ahead = true;
});

EM_JS(void, kelvoro_pictures_let_go_ahead, (), {
    const pictures = Module.kelvoroPictures;
    if (!pictures) return;
    for (const name of Array.from(pictures.keys())) {
        const picture = pictures.get(name);
        // Pictures whose mark was cleared, or never set, stay in the map.
        if (picture.ahead) pictures.delete(name);
    }
});

// 0 also when the page holds no such picture, so it does not prove that there are clear pixels.
EM_JS(int, kelvoro_picture_opaque, (const char* path), {
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(UTF8ToString(path));
    return picture && picture.opaque ? 1 : 0;
});

// Into the texture bound now (GL_TEXTURE_2D): the picture's pixels, which the page
// then lets go of, or keeps under the name `keepAs` (not null).
EM_JS(int, kelvoro_picture_upload, (const char* path, int width, int height, const char* keepAs), {
    const name = UTF8ToString(path);
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(name);
    if (!picture || !picture.pixels || picture.width !== width || picture.height !== height) return 0;
    Module.kelvoroPictureInOrder(picture, 'RGBA');
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, width, height, GLctx.RGBA, GLctx.UNSIGNED_BYTE, picture.pixels);
    Module.kelvoroPictures.delete(name);
    if (keepAs) {
        // Without its mark the kept picture survives kelvoro_pictures_let_go_ahead; from here on
        // only its new name finds it.
        picture.ahead = false;
        Module.kelvoroPictures.set(UTF8ToString(keepAs), picture);
    }
    return 1;
});
EM_JS(int, kelvoro_picture_pixels, (const char* path), {
    return Module.kelvoroPicturePixels(UTF8ToString(path));
});

EM_JS(void, kelvoro_picture_copy, (const char* path, int x, int y, int w, int h, void* out, int pitch), {
    const picture = Module.kelvoroPictures.get(UTF8ToString(path));
    const stride = picture.width * 4;
    for (let row = 0; row < h; row++) {
        // Offsets into the picture are in bytes: in one 100 pixels wide, x = 10 and y = 2 start at
        // 2 * 400 + 40 = 840. `pitch` counts pixels of the output, hence its own factor of 4.
        const from = (y + row) * stride + x * 4;
        HEAPU8.set(picture.pixels.subarray(from, from + w * 4), out + row * pitch * 4);
    }
});

// slice copies the bytes out of the program's heap, so the page's pixels do not depend on the
// surface afterwards.
EM_JS(void, kelvoro_picture_keep, (const char* path, const void* pixels, int width, int height), {
    const pictures = Module.kelvoroPictures || (Module.kelvoroPictures = new Map());
    pictures.set(UTF8ToString(path), { state: 1, opaque: false, ahead: false, width, height, format: 'BGRA',
                                       pixels: HEAPU8.slice(pixels, pixels + width * height * 4) });
});

EM_JS(void, kelvoro_picture_let_go, (const char* path), {
    const pictures = Module.kelvoroPictures;
    const name = UTF8ToString(path);
    const picture = pictures && pictures.get(name);
    if (picture) pictures.delete(name);
});
// clang-format on

}  // namespace

BrowserPicture browserPicturePixels(const std::string& path) {
    switch (kelvoro_picture_pixels(path.c_str())) {
        case 0: return BrowserPicture::Decoding;
        case 1: return BrowserPicture::Ready;
        default: return BrowserPicture::Failed;
    }
}

// The page must already hold the picture's pixels, and `part` must lie inside it: neither is
// checked here. With `opaque`, the high byte of each copied word is set to 255, whatever alpha the
// page had.
void copyBrowserPicturePixels(const std::string& path, const SDL_Rect& part, std::uint32_t* out, int pitch,
                              bool opaque) {
    kelvoro_picture_copy(path.c_str(), part.x, part.y, part.w, part.h, out, pitch);
    if (opaque)
        for (int y = 0; y < part.h; ++y)
            for (std::uint32_t *p = out + static_cast<std::ptrdiff_t>(y) * pitch, *end = p + part.w; p < end; ++p)
                *p |= 0xff000000u;
}

namespace {

// A name for pixels the page keeps: never a path of the page's file system, which
// starts with a folder.
std::string keptName() {
    static unsigned long made = 0;
    return "made:" + std::to_string(++made);
}

}  // namespace

BrowserPixels keepPixelsInPage(const SDL_Surface* surface) {
    BrowserPixels kept(keptName());
    // The width passed is the row length in 4-byte pixels, so any padding at the row ends is kept
    // as extra columns and rows stay aligned.
    kelvoro_picture_keep(kept.path().c_str(), surface->pixels, surface->pitch / 4, surface->h);
    return kept;
}

BrowserPixels& BrowserPixels::operator=(BrowserPixels&& other) noexcept {
    if (this != &other) {
        if (!path_.empty()) kelvoro_picture_let_go(path_.c_str());
        path_ = std::move(other.path_);
        // Emptied so that the other object's destructor does not remove the entry now owned here.
        other.path_.clear();
    }
    return *this;
}

BrowserPixels::~BrowserPixels() {
    if (!path_.empty()) kelvoro_picture_let_go(path_.c_str());
}

void decodeInBrowser(bool on) { inBrowser = on; }

bool decodingInBrowser() { return inBrowser; }

BrowserPicture browserPicture(const std::string& path) {
    switch (kelvoro_picture_state(path.c_str())) {
        case 0: return BrowserPicture::Decoding;
        case 1: return BrowserPicture::Ready;
        default: return BrowserPicture::Failed;
    }
}

void decodeAhead(const std::string& path) {
    if (!inBrowser) return;
    kelvoro_picture_ahead(path.c_str());
}

void letGoOfPicturesDecodedAhead() { kelvoro_pictures_let_go_ahead(); }

bool browserPictureOpaque(const std::string& path) { return kelvoro_picture_opaque(path.c_str()) != 0; }

// The texture's own size must equal the picture's, or nothing is uploaded. On failure the page's
// entry stays under `path` and `kept` is untouched; on success `path` no longer names it.
bool uploadBrowserPicture(const std::string& path, SDL_Texture* texture, std::optional<BrowserPixels>* kept) {
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return false;
    const std::string keepAs = kept ? keptName() : std::string();
    const bool done = kelvoro_picture_upload(path.c_str(), width, height, kept ? keepAs.c_str() : nullptr) != 0;
    SDL_GL_UnbindTexture(texture);
    // Emplacing destroys a BrowserPixels already in `kept`, which lets go of its older entry; the
    // new one has a different name and is unaffected.
    if (done && kept) kept->emplace(keepAs);
    return done;
}

}  // namespace kel::web
