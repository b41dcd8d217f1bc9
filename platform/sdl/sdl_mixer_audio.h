#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace kel {

// Plays clips (<directory>/<clip>.wav) through SDL_mixer. The audio device is opened
// when the first clip plays, so that start-up does not wait for it; clips load then
// too. Without an audio device it stays silent and reports nothing playing.
class SdlMixerAudio : public AudioDevice {
public:
    explicit SdlMixerAudio(std::string directory);
    ~SdlMixerAudio() override;

    void load(const std::string& clip) override;
    int play(const std::string& clip) override;
    bool isPlaying(int voice) const override;
    void pause() override;
    void resume() override;

private:
    bool ensureOpen();

    std::string directory_;
    bool tried_ = false;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<std::pair<int, Mix_Chunk*>> voices_;  // channel and what it was given
};

}  // namespace kel
