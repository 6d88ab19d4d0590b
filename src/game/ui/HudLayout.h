#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterButton;
class Gameplay;
class UIGameplay;

/// Lays out the level HUD for the 720x1280 portrait screen and links it to the night: the top
/// bar with the gold and energy read-outs, the survival timer, the boss counters and a portrait
/// per character (player first, "You"); the ready countdown in the middle; the on-screen joystick
/// over the lower screen; and the outcome banner. Portraits are linked to their characters
/// (Character::characterButton) and listed in UIGameplay::characterButtons.
///
/// The canvas is drawn under the scene's other canvases (sorting order -1), so panels and
/// buttons made later show over it and take input first.
class HudLayout {
public:
    static constexpr int kSortingOrder = -1;
    static constexpr float kTopBarHeight = 240.0f;
    static constexpr float kPortraitSize = 72.0f;
    static constexpr float kBossCounterSize = 44.0f;
    /// The ready countdown's strip, right under the top bar.
    static constexpr float kReadyStripHeight = 76.0f;
    /// Kept clear at the bottom for the scene's buttons and the booster bar.
    static constexpr float kBottomBand = 120.0f;
    /// Kept clear at each side.
    static constexpr float kSideMargin = 24.0f;

    /// The part of the screen (logical pixels, origin bottom-left) where the world shows
    /// uncovered: below the top bar and the countdown's strip, above the bottom band, inside
    /// the side margins. Whatever the player must see in the world is brought in here.
    static constexpr engine::Rect ClearScreen() {
        return {kSideMargin, kBottomBand, 720.0f - 2.0f * kSideMargin,
                1280.0f - kTopBarHeight - kReadyStripHeight - kBottomBand};
    }

    /// Builds the HUD canvas ("HUD") for `hud` and the characters already made for `gameplay`.
    static engine::GameObject& Build(UIGameplay& hud, Gameplay& gameplay);
    /// One portrait widget under `parent`.
    static CharacterButton& CreatePortrait(engine::GameObject& parent, engine::Vec2 position,
                                           bool player);
};

}  // namespace game
