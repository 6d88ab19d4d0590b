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

    /// Builds the HUD canvas ("HUD") for `hud` and the characters already made for `gameplay`.
    static engine::GameObject& Build(UIGameplay& hud, Gameplay& gameplay);
    /// One portrait widget under `parent`.
    static CharacterButton& CreatePortrait(engine::GameObject& parent, engine::Vec2 position,
                                           bool player);
};

}  // namespace game
