// Sound through SDL_mixer on SDL's dummy audio driver: the library loads when sound is
// first prepared, the device opens, the clips load one a step, and a clip plays.
#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/sdl/mixer_library.h"
#include "platform/sdl/sdl_mixer_audio.h"

namespace kel {
namespace {

TEST(SdlMixerAudio, PreparesStepByStepThenPlaysAClip) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(mixerLibrary(), nullptr) << SDL_GetError();
    {
        SdlMixerAudio audio("assets");
        int steps = 0;
        while (audio.prepareStep() && steps < 20) ++steps;
        EXPECT_GE(steps, 3) << "the device opens, the folder is listed, then each clip loads in a step of its own";
        const int voice = audio.play("slide");
        ASSERT_GE(voice, 0);
        EXPECT_TRUE(audio.isPlaying(voice));
        EXPECT_FALSE(audio.isPlaying(voice + 1));
        audio.pause();
        audio.resume();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
}  // namespace kel
