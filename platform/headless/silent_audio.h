#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/audio.h"

namespace kel {

// Plays nothing, but keeps each clip "playing" for its length in game time, so that
// scripts see the same isPlaying() as with a real mixer. Lengths come from the WAV
// headers of <directory>/<clip>.wav.
class SilentAudio : public AudioDevice {
public:
    explicit SilentAudio(std::string directory) : directory_(std::move(directory)) {}

    void load(const std::string& clip) override;
    int play(const std::string& clip) override;
    bool isPlaying(int voice) const override;
    void advance(float seconds) override { now_ += seconds; }

private:
    std::string directory_;
    std::map<std::string, double> lengths_;
    std::vector<double> ends_;
    double now_ = 0;
};

// The length in seconds of a PCM WAV file; throws std::runtime_error naming the file.
double wavLength(const std::string& path);

}  // namespace kel
