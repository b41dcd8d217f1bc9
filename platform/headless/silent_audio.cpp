/*
 * Works out when each clip would end instead of sounding it: load caches a clip's length by name,
 * play stores the end time under a new voice number, and isPlaying compares that time with the
 * clock that advance moves.
 */
#include "platform/headless/silent_audio.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace kel {

namespace {

// The top byte is widened to unsigned first, as shifting it into an int's sign bit would go wrong
// from 0x80 up.
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

double wavLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read sound " + path);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV file: " + path);
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) break;
            byteRate = le32(fmt + 8);
            // Chunks of odd size are followed by a padding byte, hence size & 1.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) break;
            // For example, 88200 data bytes at 44100 bytes a second last 2 s.
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    throw std::runtime_error("unreadable WAV file: " + path);
}

void SilentAudio::load(const std::string& clip) {
    if (!lengths_.count(clip)) lengths_[clip] = wavLength(directory_ + "/" + clip + ".wav");
}

int SilentAudio::play(const std::string& clip) {
    load(clip);
    // Ends are never removed, so an index stays a valid voice number for good.
    ends_.push_back(now_ + lengths_[clip]);
    return static_cast<int>(ends_.size() - 1);
}

bool SilentAudio::isPlaying(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < ends_.size() && now_ < ends_[static_cast<std::size_t>(voice)];
}

}  // namespace kel
