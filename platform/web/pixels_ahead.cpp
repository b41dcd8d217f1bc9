#include "platform/web/pixels_ahead.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_image_decoder.h"
#include "platform/web/browser_pictures.h"

namespace kel::web {

namespace {

// clang-format off
// The pictures are those of platform/web/browser_pictures.js. States: 0 decoding,
// 1 ready, 2 failed; -1 when the file is not at hand.
EM_JS(int, kelvoro_pixels_ahead, (const char* path, int* made), {
    const name = UTF8ToString(path);
    const known = Module.kelvoroPictures && Module.kelvoroPictures.has(name);
    try {
        if (!known && !FS.analyzePath(name).exists) return -1;
    } catch (error) {
        return -1;
    }
    HEAP32[made >> 2] = known ? 0 : 1;
    const picture = Module.kelvoroPicture(name);
    if (!known) picture.readAhead = true;  // for the game's decoder, not for a texture
    return picture.state;
});

EM_JS(int, kelvoro_pixels_state, (const char* path), {
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(UTF8ToString(path));
    return picture ? picture.state : 2;
});

// The ready picture's size and whether its file says it is opaque; 0 when it is not ready.
EM_JS(int, kelvoro_pixels_size, (const char* path, int* width, int* height, int* opaque), {
    const picture = Module.kelvoroPictures && Module.kelvoroPictures.get(UTF8ToString(path));
    if (!picture || picture.state !== 1 || !picture.pixels) return 0;
    HEAP32[width >> 2] = picture.width;
    HEAP32[height >> 2] = picture.height;
    HEAP32[opaque >> 2] = picture.opaque ? 1 : 0;
    return 1;
});

// Its pixels as red, green, blue and alpha bytes, rows from the bottom, into `out`; the
// page's copy is left as it is (another drawer may hold it in its own byte order).
EM_JS(void, kelvoro_pixels_copy, (const char* path, void* out), {
    const picture = Module.kelvoroPictures.get(UTF8ToString(path));
    const stride = picture.width * 4;
    for (let row = 0; row < picture.height; row++) {
        const from = picture.pixels.subarray(row * stride, (row + 1) * stride);
        const to = out + (picture.height - 1 - row) * stride;
        HEAPU8.set(from, to);
        if (picture.format !== 'RGBA') {
            const words = new Uint32Array(HEAPU8.buffer, to, picture.width);
            for (let i = 0; i < words.length; i++) {
                const v = words[i];
                words[i] = (v & 0xff00ff00) | ((v & 0xff) << 16) | ((v >>> 16) & 0xff);
            }
        }
    }
});

EM_JS(void, kelvoro_pixels_let_go, (const char* path), {
    if (Module.kelvoroPictures) Module.kelvoroPictures.delete(UTF8ToString(path));
});
// clang-format on

static_assert(sizeof(Pixel) == 4);

constexpr double kLongestWaitMs = 1000;

// Read ahead for the coming scene, and for the scene now running: whether the page's
// picture was made for this (and is let go once taken).
std::map<std::string, bool> coming, running;
double waitingSince = -1;
// Asked for before the running scene's first frame was drawn: started once it is (or
// once the coming scene's load asks for them), so that the worker decodes that frame's
// pictures first and the scene's start does not pay for the requests.
std::vector<std::string> held;
bool sceneDrawn = false;

void letGo(std::map<std::string, bool>& pictures) {
    for (const auto& [path, made] : pictures)
        if (made) kelvoro_pixels_let_go(path.c_str());
    pictures.clear();
}

void start(const std::string& path) {
    if (coming.contains(path)) return;
    int made = 0;
    if (kelvoro_pixels_ahead(path.c_str(), &made) < 0) return;
    coming[path] = made != 0;
    if (waitingSince < 0) waitingSince = emscripten_get_now();
}

void startHeld() {
    for (const std::string& path : std::exchange(held, {})) start(path);
}

}  // namespace

void readPixelsAhead(const std::string& path) {
    if (!decodingInBrowser()) return;
    if (sceneDrawn) return start(path);
    if (std::find(held.begin(), held.end(), path) == held.end()) held.push_back(path);
}

void pixelsAheadSceneDrawn() {
    sceneDrawn = true;
    startHeld();
}

bool pixelsAheadSettled() {
    startHeld();
    if (waitingSince < 0) return true;
    bool settled = emscripten_get_now() - waitingSince > kLongestWaitMs;
    if (!settled) {
        settled = true;
        for (const auto& [path, made] : coming) settled = settled && kelvoro_pixels_state(path.c_str()) != 0;
    }
    if (settled) waitingSince = -1;
    return settled;
}

void pixelsAheadSceneLoaded() {
    startHeld();
    sceneDrawn = false;
    letGo(running);
    running = std::exchange(coming, {});
    waitingSince = -1;
}

std::shared_ptr<Texture> decodeImageInPage(const std::string& path, const std::string& name) {
    for (auto* pictures : {&running, &coming}) {
        const auto read = pictures->find(path);
        if (read == pictures->end()) continue;
        int width = 0, height = 0, opaque = 0;
        if (!kelvoro_pixels_size(path.c_str(), &width, &height, &opaque)) break;
        // Copied into bytes left as they are, then into the texture's pixels: making those
        // first would set every one of them twice.
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        const std::unique_ptr<std::uint32_t[]> words(new std::uint32_t[count]);
        kelvoro_pixels_copy(path.c_str(), words.get());
        if (opaque)
            for (std::size_t i = 0; i < count; ++i) words[i] |= 0xff000000u;  // alpha, the last byte
        const auto* first = reinterpret_cast<const Pixel*>(words.get());
        if (read->second) kelvoro_pixels_let_go(path.c_str());
        pictures->erase(read);
        return Texture::fromPixels(width, height, name, std::vector<Pixel>(first, first + count));
    }
    return decodeImageFile(path, name);
}

}  // namespace kel::web
