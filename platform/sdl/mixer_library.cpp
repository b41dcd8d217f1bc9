/*
 * Gives the sound code one table of SDL_mixer calls, so that it need not know whether the library
 * was linked in or loaded at run time.
 */
#include "platform/sdl/mixer_library.h"

#include "platform/sdl/library_loading.h"

namespace kel {

#ifdef KELVORO_LOAD_MIXER

const MixerLibrary* mixerLibrary() {
    // The chain stops at the first function not found, and loadLibrary then unloads the library
    // and returns null, so a half-filled table is never handed out. The result, null included, is
    // kept for later calls.
    static const MixerLibrary* calls = loadLibrary<MixerLibrary>(KELVORO_LOAD_MIXER, [](void* l, MixerLibrary& c) {
        return takeFunction(l, "Mix_OpenAudio", c.openAudio) &&
               takeFunction(l, "Mix_AllocateChannels", c.allocateChannels) &&
               takeFunction(l, "Mix_LoadWAV_RW", c.loadWav) && takeFunction(l, "Mix_FreeChunk", c.freeChunk) &&
               takeFunction(l, "Mix_PlayChannelTimed", c.playChannelTimed) &&
               takeFunction(l, "Mix_Playing", c.playing) && takeFunction(l, "Mix_GetChunk", c.getChunk) &&
               takeFunction(l, "Mix_HaltChannel", c.haltChannel) && takeFunction(l, "Mix_Pause", c.pause) &&
               takeFunction(l, "Mix_Resume", c.resume) && takeFunction(l, "Mix_CloseAudio", c.closeAudio);
    });
    return calls;
}

#else

const MixerLibrary* mixerLibrary() {
    // Filled by position, so the order must be that of MixerLibrary's fields.
    static const MixerLibrary calls{Mix_OpenAudio, Mix_AllocateChannels, Mix_LoadWAV_RW,  Mix_FreeChunk,
                                    Mix_PlayChannelTimed, Mix_Playing, Mix_GetChunk, Mix_HaltChannel,
                                    Mix_Pause, Mix_Resume, Mix_CloseAudio};
    return &calls;
}

#endif

}  // namespace kel
