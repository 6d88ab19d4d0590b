#include "game/level/UtilGame.h"

#include <array>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"

namespace game {

namespace {

// "l" is listed twice on purpose: it comes up twice as often.
constexpr std::array<const char*, 22> kConsonants = {"b",  "c",  "d", "f", "g", "h", "j", "k",
                                                     "l",  "m",  "l", "n", "p", "q", "r", "s",
                                                     "sh", "zh", "t", "v", "w", "x"};
constexpr std::array<const char*, 7> kVowels = {"a", "e", "i", "o", "u", "ae", "y"};

}  // namespace

bool UtilGame::CheckTouchUI() {
    if (!engine::Engine::HasInstance()) return false;
    const auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input) return false;
    for (int i = 0; i < input->touchCount(); ++i)
        if (input->IsPointerOverUI(input->GetTouch(i).position)) return true;
    return false;
}

std::string UtilGame::GenerateName(int len) {
    // A generator of its own, seeded from the game's, so names never shift the game's draws
    // beyond the one seed taken.
    const uint64_t seed =
        engine::Engine::HasInstance() ? engine::Engine::Get().random().NextU32() : 0;
    engine::Random random(seed);
    auto consonant = [&] {
        return std::string(kConsonants[static_cast<size_t>(random.Range(0, 22))]);
    };
    auto vowel = [&] { return std::string(kVowels[static_cast<size_t>(random.Range(0, 7))]); };

    std::string next = consonant();
    next[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(next[0])));
    std::string name;
    int count = 2;
    while (true) {
        name += next;
        name += vowel();
        if (count >= len) return name;
        next = consonant();
        count += 2;
    }
}

}  // namespace game
