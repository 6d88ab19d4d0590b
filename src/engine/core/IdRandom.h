#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Random.h"

namespace engine {

/// Randomness for identifiers (a client id, a session key): drawn from the operating system's
/// entropy, so two installs never make the same one. Kept apart from the seeded game source
/// (Engine::random()): drawing an identifier does not shift a night's random sequence, and a
/// fixed game seed does not fix the identifiers. Tests may give a seed to get a known sequence.
class IdRandom {
public:
    /// Seeded from the system's entropy source.
    IdRandom();
    explicit IdRandom(uint64_t seed) : random_(seed) {}

    uint32_t NextU32() { return random_.NextU32(); }
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        return random_.Range(minInclusive, maxExclusive);
    }
    /// `length` characters, each drawn uniformly from `alphabet` (empty when it is empty).
    std::string String(std::size_t length, std::string_view alphabet);

    /// A seed from the system's entropy source, mixed with the clock.
    static uint64_t EntropySeed();

private:
    Random random_;
};

}  // namespace engine
