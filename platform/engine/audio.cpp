/*
 * Plays a source's clip on the engine's device and remembers only the latest voice, with -1 before
 * the first play.
 */
#include "platform/engine/audio.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace kel {

void AudioSource::play() {
    voice_ = engine().audio().play(clip);
    if (engine().trace().enabled()) engine().trace().event("sound", {{"name", clip}});
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && engine().audio().isPlaying(voice_); }

}  // namespace kel
