#include "platform/sdl/image_library.h"

#ifdef KELVORO_LOAD_IMAGE
#include <SDL_loadso.h>
#else
#include <SDL_image.h>
#endif

namespace kel {

#ifdef KELVORO_LOAD_IMAGE

namespace {

template <class F>
bool take(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return call != nullptr;
}

const ImageLibrary* load() {
    static ImageLibrary calls;
    void* library = SDL_LoadObject(KELVORO_LOAD_IMAGE);
    if (!library) return nullptr;
    ImageLibrary& c = calls;
    if (!take(library, "IMG_Load", c.load) || !take(library, "IMG_Load_RW", c.loadRw) ||
        !take(library, "IMG_SavePNG", c.savePng)) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    return &calls;  // the library stays loaded while the process runs
}

}  // namespace

const ImageLibrary* imageLibrary() {
    static const ImageLibrary* calls = load();
    return calls;
}

#else

const ImageLibrary* imageLibrary() {
    static const ImageLibrary calls{IMG_Load, IMG_Load_RW, IMG_SavePNG};
    return &calls;
}

#endif

}  // namespace kel
