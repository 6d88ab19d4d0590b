/*
 * Copies the state of the CharacterButton on the same object to the ring, veil, face and name each
 * drawn frame. The handles are public and filled from outside, and an empty one just skips its
 * part.
 */
#include "game/ui/CharacterButtonView.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/CharacterButton.h"
#include "game/ui/PortraitView.h"
#include "game/ui/ViewKit.h"

namespace game {

bool CharacterButtonView::attackShown() const {
    const engine::Image* ring = attackRing.Get();
    return ring && ring->gameObject().activeSelf();
}

bool CharacterButtonView::deadShown() const {
    const engine::GameObject* dead = deadMarker.Get();
    return dead && dead->activeSelf();
}

void CharacterButtonView::LateUpdate() {
    if (!ViewKit::Drawn()) return;  // nothing is shown
    const CharacterButton* button = gameObject().GetComponent<CharacterButton>();
    if (!button) return;
    // Unscaled time keeps the ring blinking while the game's time scale is zero.
    blink_ += engine::Engine::Get().time().unscaledDeltaTime();
    if (engine::Image* ring = attackRing.Get()) {
        ViewKit::Show(ring->gameObject(), button->attackMarker());
        // The absolute sine swings alpha between 0.55 and 1, peaking about every 0.35 seconds (pi
        // / 9).
        ring->SetAlpha(0.55f + 0.45f * std::abs(std::sin(blink_ * 9.0f)));
    }
    if (engine::GameObject* dead = deadMarker.Get()) ViewKit::Show(*dead, button->deadMarker());
    if (PortraitView* portrait = face.Get()) portrait->SetGreyed(button->deadMarker());
    if (engine::Text* name = nameText.Get()) {
        ViewKit::Show(name->gameObject(), button->nameVisible());
        // The text is set again just when it differs, sparing needless updates.
        if (name->text() != button->nameText()) name->SetText(button->nameText());
    }
}

}  // namespace game
