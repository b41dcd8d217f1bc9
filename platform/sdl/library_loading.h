#pragma once
#include <SDL_loadso.h>

namespace kel {

// A function of a library loaded at run time, put into `call`; false when it has none of
// that name.
template <class F>
bool takeFunction(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return call != nullptr;
}

// The calls of the library in `file`, filled by `take(library, calls)` (with takeFunction);
// null when the library or one of its functions is missing. A library that loads stays
// loaded while the process runs.
template <class Calls, class Take>
const Calls* loadLibrary(const char* file, Take take) {
    static Calls calls;
    void* library = SDL_LoadObject(file);
    if (!library) return nullptr;
    if (!take(library, calls)) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    return &calls;
}

}  // namespace kel
