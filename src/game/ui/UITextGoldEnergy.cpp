/*
 * Polls the player's stock each frame, clamps it in place and passes it through two change checks
 * before touching the label.
 */
#include "game/ui/UITextGoldEnergy.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/UtilsNumber.h"

namespace game {

UITextGoldEnergy::UITextGoldEnergy(bool gold, engine::Text* text) : _gold(gold), _txt(text) {}

void UITextGoldEnergy::Update() {
    Gameplay* gameplay = gameplay_.Get();
    Player* player = gameplay ? gameplay->player.Get() : nullptr;
    if (!player) return;
    // Taken by reference, so the clamp below changes the player's own stock.
    int& stock = _gold ? player->gold : player->energy;
    stock = std::clamp(stock, kMin, kMax);
    if (shownStock_ == stock) return;
    shownStock_ = stock;
    const std::string text = UtilsNumber::Format(static_cast<double>(stock));
    // Different stocks can share one compact text.
    if (text == shown_) return;
    shown_ = text;
    if (engine::Text* txt = _txt.Get()) txt->SetText(text);
}

}  // namespace game
