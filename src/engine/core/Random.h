#pragma once

#include <cstdint>

namespace engine {

/// The game's one seedable random source. The generator (xoshiro128**) and the distributions are
/// our own, so one seed replays the same run with any compiler or standard library.
class Random {
public:
    explicit Random(uint64_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    /// Next raw 32-bit value.
    uint32_t NextU32();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value();
    /// True with the given chance in percent (20 means 20 %).
    bool ChancePercent(float percent);

private:
    uint64_t seed_ = 0;
    uint32_t s_[4] = {};
};

}  // namespace engine
