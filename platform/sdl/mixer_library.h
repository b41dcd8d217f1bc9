#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

namespace kel {

// The SDL_mixer calls the game makes. On the Linux desktop the library (and the codec
// libraries it brings with it, some twenty) is loaded when sound is first needed, after
// the first frame, so that start-up does not wait for it; elsewhere it is linked in.
struct MixerLibrary {
    int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    int (*allocateChannels)(int count);
    Mix_Chunk* (*loadWav)(SDL_RWops* source, int freeSource);
    void (*freeChunk)(Mix_Chunk* chunk);
    int (*playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
    int (*playing)(int channel);
    Mix_Chunk* (*getChunk)(int channel);
    int (*haltChannel)(int channel);
    void (*pause)(int channel);
    void (*resume)(int channel);
    void (*closeAudio)();
};

// The library's calls, loaded on the first call; null when it cannot be loaded
// (SDL_GetError() tells why).
const MixerLibrary* mixerLibrary();

}  // namespace kel
