#include "platform/sdl/mixer_library.h"

#include <SDL_loadso.h>

namespace kel {

#ifdef KELVORO_LOAD_MIXER

namespace {

template <class F>
bool take(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return call != nullptr;
}

const MixerLibrary* load() {
    static MixerLibrary calls;
    void* library = SDL_LoadObject(KELVORO_LOAD_MIXER);
    if (!library) return nullptr;
    MixerLibrary& c = calls;
    const bool all = take(library, "Mix_OpenAudio", c.openAudio) &&
                     take(library, "Mix_AllocateChannels", c.allocateChannels) &&
                     take(library, "Mix_LoadWAV_RW", c.loadWav) && take(library, "Mix_FreeChunk", c.freeChunk) &&
                     take(library, "Mix_PlayChannelTimed", c.playChannelTimed) &&
                     take(library, "Mix_Playing", c.playing) && take(library, "Mix_GetChunk", c.getChunk) &&
                     take(library, "Mix_HaltChannel", c.haltChannel) && take(library, "Mix_Pause", c.pause) &&
                     take(library, "Mix_Resume", c.resume) && take(library, "Mix_CloseAudio", c.closeAudio);
    if (!all) {
        SDL_UnloadObject(library);
        return nullptr;
    }
    return &calls;  // the library stays loaded while the process runs
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary* calls = load();
    return calls;
}

#else

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary calls{Mix_OpenAudio, Mix_AllocateChannels, Mix_LoadWAV_RW,  Mix_FreeChunk,
                                    Mix_PlayChannelTimed, Mix_Playing, Mix_GetChunk, Mix_HaltChannel,
                                    Mix_Pause, Mix_Resume, Mix_CloseAudio};
    return &calls;
}

#endif

}  // namespace kel
