/*
 * Expands one 64-bit seed into four 32-bit state words and draws every integer, float and chance
 * from them. All draws go through NextU32, which advances the state, so a replay needs the same
 * order of calls as well as the same seed.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::SetSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t state = seed;
    const uint64_t a = SplitMix64(state);
    const uint64_t b = SplitMix64(state);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
    // The shift and xor steps of NextU32 map an all-zero state to itself, so it would return 0
    // forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span can reach 2^32 - 1 and would overflow an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's nearly divisionless method, with rejection for an exactly uniform result.
    uint64_t m = static_cast<uint64_t>(NextU32()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    // The threshold is below span, so most draws skip the modulo. For span 6 it is 2^32 % 6 = 4,
    // and a product whose low half is below 4 is drawn again.
    if (low < span) {
        const uint32_t threshold = static_cast<uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextU32()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], inclusive at both ends.
    const uint32_t bits = NextU32() >> 8;
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>(0xFFFFFF));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

bool Random::ChancePercent(float percent) {
    // Certain outcomes use up no draw and leave the state as it was.
    if (percent <= 0.0f) return false;
    if (percent >= 100.0f) return true;
    // Chances resolve to hundredths of a percent: 20 passes for remainders 0 to 1999.
    return static_cast<float>(NextU32() % 10000u) < percent * 100.0f;
}

}  // namespace engine
