/*
 * Builds a seed by XOR-ing device entropy, the clock and a process-wide counter, then draws
 * identifier characters one by one through the seeded generator.
 */
#include "engine/core/IdRandom.h"

#include <atomic>
#include <chrono>
#include <random>

namespace engine {

IdRandom::IdRandom() : random_(EntropySeed()) {}

uint64_t IdRandom::EntropySeed() {
    static std::atomic<uint64_t> counter{0};
    uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (uint64_t{device()} << 32) ^ device();
    } catch (...) {
        // No entropy device: the clock and the counter below still tell installs apart.
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seed ^= static_cast<uint64_t>(now) * 0x9E3779B97F4A7C15ull;
    // The counter differs on every call, so two seeds made within one clock tick still get
    // different terms here.
    seed ^= (counter++ + 1) * 0xBF58476D1CE4E5B9ull;
    return seed;
}

std::string IdRandom::String(std::size_t length, std::string_view alphabet) {
    // Range(0, 0) gives 0, which would index past the end of an empty alphabet.
    if (alphabet.empty()) return {};
    std::string out(length, '\0');
    for (char& c : out)
        c = alphabet[static_cast<size_t>(Range(0, static_cast<int>(alphabet.size())))];
    return out;
}

}  // namespace engine
