#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace kel {

struct MixerLibrary;

// Plays clips (<directory>/<clip>.wav) through SDL_mixer. The window loop prepares it
// once the first frame is drawn, so that neither start-up nor the first sound waits:
// SDL_mixer loads (mixer_library.h) and the audio device opens, then every clip of the
// folder loads, one a step. A clip
// played before that opens the device and loads at once. Without an audio device it
// stays silent and reports nothing playing.
class SdlMixerAudio : public AudioDevice {
public:
    explicit SdlMixerAudio(std::string directory);
    ~SdlMixerAudio() override;

    void load(const std::string& clip) override;
    int play(const std::string& clip) override;
    bool isPlaying(int voice) const override;
    bool prepareStep() override;
    void pause() override;
    void resume() override;

private:
    bool ensureOpen();

    std::string directory_;
    const MixerLibrary* mix_ = nullptr;  // set when the device is first asked for
    bool tried_ = false;
    bool open_ = false;
    std::vector<std::string> toLoad_;  // clips still to load ahead of their first play
    bool listed_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::pair<int, Mix_Chunk*>> voices_;  // channel and what it was given
};

}  // namespace kel
