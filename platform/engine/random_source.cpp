/*
 * Draws ranged ints, seeds and identifiers. Whether `state_` holds a value decides the source: the
 * seeded sequence, or the tick callback and the random device. Seeds and identifiers advance the
 * same state, so repeatable results need the same order of calls.
 */
#include "platform/engine/random_source.h"

#include <cstdio>
#include <cstring>

namespace kel {

int Prng::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    // The distribution includes both ends: range(3, 7) has span 4, draws 0 to 3 and returns 3 to
    // 6.
    std::uniform_int_distribution<std::uint32_t> d(0, span - 1);
    return minInclusive + static_cast<int>(d(engine_));
}

RandomSource::RandomSource(std::function<std::uint32_t()> ticks, std::optional<std::uint64_t> seed)
    : ticks_(std::move(ticks)), state_(seed) {}

// splitmix64: a well-mixed sequence from any start, so successive seeds differ.
std::uint64_t RandomSource::nextInSequence() {
    // Dereferences `state_`, so callers check first that it holds a value.
    std::uint64_t z = (*state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t RandomSource::tickSeed() {
    if (state_) return static_cast<std::uint32_t>(nextInSequence() % 2147483647u);
    // Clears the top bit, leaving a seed that fits a non-negative int.
    return ticks_() & 0x7FFFFFFFu;
}

Uuid RandomSource::newUuid() {
    Uuid id{};
    std::uint64_t halves[2];
    for (auto& half : halves)
        half = state_ ? nextInSequence() : (static_cast<std::uint64_t>(device_()) << 32 | device_());
    std::memcpy(id.data(), halves, sizeof halves);
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);  // version 4
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return id;
}

std::string toString(const Uuid& id) {
    // 32 hex digits, 4 hyphens and the terminator.
    char out[37];
    std::snprintf(out, sizeof out,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", id[0],
                  id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10], id[11],
                  id[12], id[13], id[14], id[15]);
    return out;
}

}  // namespace kel
