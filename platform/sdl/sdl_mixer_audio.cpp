/*
 * Plays WAV clips through an SDL_mixer table that is looked up when sound is first wanted. Either
 * play or prepareStep opens the device, and tried_ holds that to a single attempt, so a failure
 * keeps the object silent. Chunks are cached by clip name, and voices_ records which chunk went to
 * which channel.
 */
#include "platform/sdl/sdl_mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include "platform/sdl/mixer_library.h"

namespace kel {

SdlMixerAudio::SdlMixerAudio(std::string directory) : directory_(std::move(directory)) {}

bool SdlMixerAudio::ensureOpen() {
    if (tried_) return open_;
    tried_ = true;
    mix_ = mixerLibrary();
    if (mix_ && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && mix_->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        open_ = true;
        mix_->allocateChannels(16);
    } else {
        std::cerr << "kelvoro: no audio device, sounds are off: " << SDL_GetError() << '\n';
    }
    return open_;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Channels stop before their chunks are freed, as a playing channel still reads its chunk.
    mix_->haltChannel(-1);
    for (auto& [name, chunk] : chunks_) mix_->freeChunk(chunk);
    mix_->closeAudio();
}

void SdlMixerAudio::load(const std::string& clip) {
    // Does nothing until the device is open; loading does not open it.
    if (!open_ || chunks_.count(clip)) return;
    const std::string path = directory_ + "/" + clip + ".wav";
    // The 1 makes the mixer close the file handle itself.
    Mix_Chunk* chunk = mix_->loadWav(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) throw std::runtime_error("cannot read sound " + path + ": " + SDL_GetError());
    chunks_[clip] = chunk;
}

int SdlMixerAudio::play(const std::string& clip) {
    if (!ensureOpen()) return -1;
    load(clip);
    Mix_Chunk* chunk = chunks_[clip];
    // Takes the first free channel; with all 16 busy the sound is dropped and -1 returned.
    const int channel = mix_->playChannelTimed(-1, chunk, 0, -1);
    if (channel < 0) return -1;
    voices_.push_back({channel, chunk});
    return static_cast<int>(voices_.size() - 1);
}

bool SdlMixerAudio::prepareStep() {
    if (!tried_) return ensureOpen();
    if (!open_) return false;
    if (!listed_) {
        listed_ = true;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory_, error))
            if (entry.path().extension() == ".wav") toLoad_.push_back(entry.path().stem().string());
        // Files b, a and c are listed as c, b, a, so pop_back loads a first.
        std::sort(toLoad_.begin(), toLoad_.end(), std::greater<>());  // loaded from the back, by name
        return !toLoad_.empty();
    }
    if (toLoad_.empty()) return false;
    const std::string clip = std::move(toLoad_.back());
    toLoad_.pop_back();
    load(clip);
    return !toLoad_.empty();
}

bool SdlMixerAudio::isPlaying(int voice) const {
    if (!open_ || voice < 0 || static_cast<std::size_t>(voice) >= voices_.size()) return false;
    const auto [channel, chunk] = voices_[static_cast<std::size_t>(voice)];
    // A channel is reused once its sound ends, so the chunk is compared too.
    return mix_->playing(channel) && mix_->getChunk(channel) == chunk;
}

void SdlMixerAudio::pause() {
    if (open_) mix_->pause(-1);
}

void SdlMixerAudio::resume() {
    if (open_) mix_->resume(-1);
}

}  // namespace kel
