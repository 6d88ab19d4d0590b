#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level/KeptGameplay.h"

namespace engine {
class Text;
}

namespace game {

/// A resource read-out of the HUD: the player's gold (or energy) in compact form ("1.2K").
/// Every frame it is shown, it first holds the player's stock to 0 .. 1,000,000 (writing the
/// clamped value back: the only cap on the player's gold and energy), then shows it, formatting
/// the text anew only when the stock changed since the last frame.
class UITextGoldEnergy : public engine::Component {
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 1000000;

    bool _gold = true;  // true: gold; false: energy
    engine::Handle<engine::Text> _txt;

    UITextGoldEnergy() = default;
    UITextGoldEnergy(bool gold, engine::Text* text);

    /// The text as shown.
    const std::string& shown() const { return shown_; }

protected:
    void Update() override;

private:
    std::string shown_;
    std::optional<int> shownStock_;  // the stock shown_ was formatted from
    KeptGameplay gameplay_;
};

}  // namespace game
