#include "platform/web/browser_pictures.h"

#include <emscripten.h>

namespace kel::web {

namespace {

bool inBrowser = true;

// clang-format off
// States: 0 decoding, 1 ready, 2 failed. A picture is opaque when its file holds no
// alpha: a PNG of grey or colour without a transparency chunk, or a WebP whose header
// says it uses none.
EM_JS(int, kelvoro_picture_state, (const char* path), {
    const pictures = Module.kelvoroPictures || (Module.kelvoroPictures = new Map());
    const name = UTF8ToString(path);
    let picture = pictures.get(name);
    if (picture) return picture.state;
    picture = { state: 0, bitmap: null, opaque: false };
    pictures.set(name, picture);
    let bytes;
    try {
        bytes = FS.readFile(name);
    } catch (error) {
        picture.state = 2;
        return 2;
    }
    const text = (at, n) => String.fromCharCode.apply(null, bytes.subarray(at, at + n));
    const png = bytes.length > 33 && bytes[0] === 0x89 && text(1, 3) === 'PNG';
    if (png) {
        let opaque = bytes[25] === 0 || bytes[25] === 2;
        for (let at = 8; opaque && at + 8 <= bytes.length;) {
            const length = ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
            const type = text(at + 4, 4);
            if (type === 'tRNS') opaque = false;
            if (type === 'IDAT') break;
            at += 12 + length;
        }
        picture.opaque = opaque;
    } else if (bytes.length > 30 && text(0, 4) === 'RIFF' && text(8, 4) === 'WEBP') {
        const chunk = text(12, 4);
        if (chunk === 'VP8 ') picture.opaque = true;
        else if (chunk === 'VP8L') picture.opaque = bytes[20] === 0x2f && (bytes[24] & 0x10) === 0;
        else if (chunk === 'VP8X') picture.opaque = (bytes[20] & 0x10) === 0;
    }
    // The image decoder reads the bytes as they are; a bitmap needs a Blob of them,
    // whose making costs the page's thread several times more for each picture.
    let decoded;
    try {
        const decoder = new ImageDecoder({ data: bytes, type: png ? 'image/png' : 'image/webp',
                                           premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        decoded = decoder.decode().then((result) => result.image).finally(() => decoder.close());
    } catch (error) {
        decoded = createImageBitmap(new Blob([bytes]), { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    }
    // A picture let go of while it decodes (one decoded ahead) closes its bitmap at once.
    decoded
        .then((bitmap) => {
            if (pictures.get(name) !== picture) return bitmap.close();
            picture.bitmap = bitmap;
            picture.state = 1;
        })
        .catch(() => { picture.state = 2; })
        .finally(() => _kelvoro_wake());
    return 0;
});

EM_JS(void, kelvoro_picture_mark_ahead, (const char* path), {
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(UTF8ToString(path));
    if (picture) picture.ahead = true;
});

EM_JS(void, kelvoro_pictures_let_go_ahead, (), {
    const pictures = Module.kelvoroPictures;
    if (!pictures) return;
    for (const name of Array.from(pictures.keys())) {
        const picture = pictures.get(name);
        if (!picture.ahead) continue;
        if (picture.bitmap) picture.bitmap.close();
        pictures.delete(name);
    }
});

EM_JS(int, kelvoro_picture_opaque, (const char* path), {
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(UTF8ToString(path));
    return picture && picture.opaque ? 1 : 0;
});

// Into the texture bound now (GL_TEXTURE_2D), with no premultiplying and no colour
// conversion: a bitmap keeps the options it was decoded with; a video frame follows the
// unpack settings, which are WebGL's defaults but for the colour conversion, turned off.
EM_JS(int, kelvoro_picture_upload, (const char* path, int width, int height), {
    const name = UTF8ToString(path);
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(name);
    // A bitmap, or a video frame from the image decoder.
    const image = picture && picture.bitmap;
    if (!image) return 0;
    const frame = image.displayWidth !== undefined;
    if ((frame ? image.displayWidth : image.width) !== width || (frame ? image.displayHeight : image.height) !== height)
        return 0;
    GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, GLctx.RGBA, GLctx.UNSIGNED_BYTE, image);
    GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.BROWSER_DEFAULT_WEBGL);
    image.close();
    Module.kelvoroPictures.delete(name);
    return 1;
});
// clang-format on

}  // namespace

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
    kelvoro_picture_state(path.c_str());
    kelvoro_picture_mark_ahead(path.c_str());
}

void letGoOfPicturesDecodedAhead() { kelvoro_pictures_let_go_ahead(); }

bool browserPictureOpaque(const std::string& path) { return kelvoro_picture_opaque(path.c_str()) != 0; }

bool uploadBrowserPicture(const std::string& path, SDL_Texture* texture) {
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return false;
    const bool done = kelvoro_picture_upload(path.c_str(), width, height) != 0;
    SDL_GL_UnbindTexture(texture);
    return done;
}

}  // namespace kel::web
