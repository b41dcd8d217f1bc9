#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

namespace kel {

// A pseudo-random generator of non-negative ints below 2^31 − 1.
class Prng {
public:
    explicit Prng(std::uint32_t seed) : engine_(seed) {}
    int next() { return static_cast<int>(engine_() % 2147483647u); }
    // Uniform in [minInclusive, maxExclusive).
    int range(int minInclusive, int maxExclusive);

private:
    std::mt19937 engine_;
};

using Uuid = std::array<std::uint8_t, 16>;

// Hands out the seeds that generators take from the clock. Without a fixed seed they
// are the millisecond tick count and identifiers come from the system; with one, every
// seed and identifier comes from a deterministic sequence started at it.
class RandomSource {
public:
    RandomSource(std::function<std::uint32_t()> ticks, std::optional<std::uint64_t> seed);

    std::uint32_t tickSeed();
    Prng freshGenerator() { return Prng(tickSeed()); }
    Uuid newUuid();

private:
    std::uint64_t nextInSequence();

    std::function<std::uint32_t()> ticks_;
    std::optional<std::uint64_t> state_;
    std::random_device device_;
};

std::string toString(const Uuid& id);

}  // namespace kel
