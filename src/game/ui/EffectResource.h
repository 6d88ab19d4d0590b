#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

/// The floating resource pop-up: a gold or energy icon with "+amount" that pops in, rises one
/// unit and shrinks away, then hides itself (which frees it in the shared pool, group 0 entry 0).
/// The icon and text are kept as state for the on-screen work.
class EffectResource : public engine::Component {
public:
    static constexpr float kPopIn = 0.1f;   // seconds, scale 0 -> 1
    static constexpr float kHold = 0.4f;    // seconds before shrinking
    static constexpr float kShrink = 0.4f;  // seconds, scale 1 -> 0
    static constexpr float kRise = 0.7f;    // seconds, to one unit higher
    static constexpr float kRiseHeight = 1.0f;

    std::string goldSprite = "icon_gold";
    std::string energySprite = "icon_energy";

    /// Shows `amount` of gold (or energy) at `position` (its z is dropped).
    void Show(engine::Vec2 position, bool isGold, int amount);

    const std::string& icon() const { return icon_; }
    const std::string& text() const { return text_; }

private:
    std::string icon_;
    std::string text_;
};

}  // namespace game
