/*
 * Hands out one table of SDL_image calls, filled from a library loaded at run time or from the
 * linked functions, as the build chooses.
 */
#include "platform/sdl/image_library.h"

#ifdef KELVORO_LOAD_IMAGE
#include "platform/sdl/library_loading.h"
#else
#include <SDL_image.h>
#endif

namespace kel {

#ifdef KELVORO_LOAD_IMAGE

const ImageLibrary* imageLibrary() {
    // Being static, this runs once: a failed load stays null and is not tried again.
    static const ImageLibrary* calls = loadLibrary<ImageLibrary>(KELVORO_LOAD_IMAGE, [](void* l, ImageLibrary& c) {
        return takeFunction(l, "IMG_Load", c.load) && takeFunction(l, "IMG_Load_RW", c.loadRw) &&
               takeFunction(l, "IMG_SavePNG", c.savePng);
    });
    return calls;
}

#else

const ImageLibrary* imageLibrary() {
    static const ImageLibrary calls{IMG_Load, IMG_Load_RW, IMG_SavePNG};
    return &calls;
}

#endif

}  // namespace kel
