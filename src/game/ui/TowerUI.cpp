/*
 * One row that presents a device kind or a standing device and buys it. Show, ShowMax and
 * ShowTemplate store the kind, level, prices and gun record, and Present writes them to the
 * widgets. While holding_ is true, Update works from those stored values each frame and decides
 * whether the button can be pressed: build limit first, then price, then the gun's requirement. A
 * click acts on the level's selected cell, and a successful purchase posts EventUpgradeClose so
 * that the open panel closes.
 */
#include "game/ui/TowerUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "game/devices/TowerManager.h"
#include "game/events/GameEvents.h"
#include "game/level/Cell.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/level/PlayerActions.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"
#include "game/ui/PanelKit.h"

namespace game {

namespace {

/// A tile colour per kind, so pictures tell the kinds apart while no art is authored.
engine::Color KindColor(TowerType type) {
    // The index wraps at the palette's size of 8, so kinds numbered 1 and 9 share a colour.
    static constexpr std::array<uint32_t, 8> kPalette = {0xEF9A9A, 0xFFE082, 0xA5D6A7, 0x90CAF9,
                                                         0xCE93D8, 0xFFAB91, 0x80CBC4, 0xB0BEC5};
    return engine::Color::FromRgb(kPalette[static_cast<size_t>(type) % kPalette.size()]);
}

Player* ThePlayer() {
    Gameplay* gameplay = Gameplay::Current();
    return gameplay ? gameplay->player.Get() : nullptr;
}

std::string FormatPair(int a, int b) {
    // The format must contain both placeholders: the position from find goes straight into
    // replace, which throws std::out_of_range when nothing was found.
    std::string out = TowerUI::kCountFormat;
    out.replace(out.find("{0}"), 3, std::to_string(a));
    out.replace(out.find("{1}"), 3, std::to_string(b));
    return out;
}

}  // namespace

// --- the entry template --------------------------------------------------------------------

TowerUI& TowerUI::Create(engine::GameObject& parent, const std::string& name, bool isBuild) {
    using engine::HorizontalAlign;
    using engine::Vec2;
    engine::GameObject& row =
        PanelKit::Box(parent, name, {0.0f, 0.0f}, kSize, PanelKit::kCard, 18.0f);
    TowerUI& ui = row.AddComponent<TowerUI>();
    // Fixed for the entry's life: a build entry shows the room's count and is never held back by
    // the gun's requirement, while an upgrade entry is the reverse.
    ui._isBuild = isBuild;
    engine::GameObject& avatar =
        engine::UIFactory::CreateRect(row, "ContentAvatar", {-276.0f, 0.0f}, {104.0f, 104.0f});
    ui._contentAvatar = &avatar;
    ui._nameTxt = &PanelKit::Label(row, "Name", "", 28, {-44.0f, 38.0f}, {330.0f, 36.0f},
                                   PanelKit::kText, HorizontalAlign::Left);
    ui._descriptionTxt =
        &PanelKit::Label(row, "Description", "", 20, {-44.0f, -4.0f}, {330.0f, 50.0f},
                         PanelKit::kDescription, HorizontalAlign::Left);
    ui._requireTxt = &PanelKit::Label(row, "Require", "", 20, {-44.0f, -44.0f}, {330.0f, 26.0f},
                                      PanelKit::kRequire, HorizontalAlign::Left);
    ui._amountTxt =
        &PanelKit::Label(row, "Amount", "", 22, {250.0f, 44.0f}, {160.0f, 28.0f}, PanelKit::kCount);
    engine::Button& button = PanelKit::MakeButton(row, "BtnEquip", "", {250.0f, -14.0f},
                                                  {160.0f, 84.0f}, PanelKit::kBuy);
    ui._equipBtn = &button;
    engine::Handle<TowerUI> self(&ui);
    button.onClick.AddListener([self] {
        if (TowerUI* entry = self.Get()) entry->BtnEquip_OnClick();
    });
    ui._coinObj =
        &PanelKit::Badge(button.gameObject(), "Coin", PanelKit::kGold, "G", ui._coinPriceTxt);
    ui._energyObj =
        &PanelKit::Badge(button.gameObject(), "Energy", PanelKit::kEnergy, "E", ui._energyPriceTxt);
    ui._coinObj->SetActive(false);
    ui._energyObj->SetActive(false);
    ui._handTut = &PanelKit::Hand(row, {150.0f, -14.0f});
    // The count and the requirement stay hidden until Update finds a reason to show them.
    ui._amountTxt->gameObject().SetActive(false);
    ui._requireTxt->gameObject().SetActive(false);
    return ui;
}

// --- names ---------------------------------------------------------------------------------

std::string TowerUI::SpacedName(std::string_view memberName) {
    // \B matches only inside a word, so the first letter gets no space: "EnergyGenerator" becomes
    // "Energy Generator". Each capital or digit is split off separately, so "Gun12" would become
    // "Gun 1 2". The pattern is static and therefore compiled once.
    static const std::regex kWordStart("(\\B[A-Z,0-9])");
    return std::regex_replace(std::string(memberName), kWordStart, " $1");
}

std::string TowerUI::DisplayName(TowerType type, int shownLevel) {
    std::string name = SpacedName(ToString(type)) + " ";
    // Levels count from 0 inside and from 1 on screen: shown level 2 adds "3", while level 0 adds
    // no number.
    if (shownLevel > 0) name += std::to_string(shownLevel + 1);
    return name;
}

std::string TowerUI::RequireText(int levelRequire) {
    std::string out = kRequireFormat;
    out.replace(out.find("{0}"), 3, std::to_string(levelRequire));
    return out;
}

// --- showing -------------------------------------------------------------------------------

void TowerUI::Show(Tower& tower, bool level) {
    _tower = &tower;
    type_ = tower.type;
    towerLevel_ = tower.level;
    // With `level` set the entry previews the next level, so a device at level 3 shows record 4;
    // otherwise it shows record 0.
    shownLevel_ = level ? tower.level + 1 : 0;
    const TowerConfig* config = tower.GetConfig(shownLevel_);  // also records levelMax
    if (!config) {
        spdlog::error("TowerUI: {} has no level records; nothing to show", ToString(type_));
        // Makes the entry inert, since Update and BtnEquip_OnClick return early on this flag;
        // ShowTemplate also returns it as its result.
        holding_ = false;
        return;
    }
    // Descriptions exist for the kind's levels only.
    const std::string description =
        shownLevel_ < tower.levelMax ? tower.GetDescription(shownLevel_) : "";
    gunRequire_.reset();
    // The requirement comes from the level after the tower's own, whatever `level` says, clamped
    // to the last record. With 5 records, a gun at level 1 reads index 2, and one at level 4 asks
    // for 5 and gets 4.
    if (const auto* gun = dynamic_cast<const TowerGun*>(&tower); gun && !gun->configs.empty())
        gunRequire_ = gun->configs[static_cast<size_t>(
            std::clamp(tower.level + 1, 0, static_cast<int>(gun->configs.size()) - 1))];
    holding_ = true;
    Present(*config, description);
}

void TowerUI::ShowMax(Tower& tower) {
    const TowerConfig* config = tower.GetConfig(tower.level);
    if (!config) {
        spdlog::error("TowerUI: {} has no level records; nothing to show", ToString(tower.type));
        holding_ = false;
        return;
    }
    _tower = &tower;
    type_ = tower.type;
    towerLevel_ = tower.level;
    shownLevel_ = tower.level;
    gunRequire_.reset();
    holding_ = false;  // nothing to buy: the per-frame rules leave the entry alone
    Present(*config, tower.GetDescription(shownLevel_));
    // Present has just cleared atMax_, stored the record's prices and enabled the button, so the
    // maximum state has to be applied after it.
    atMax_ = true;
    _gold = _energy = 0;
    PanelKit::PlaceBadges(_coinObj.Get(), _energyObj.Get(), _coinPriceTxt.Get(),
                          _energyPriceTxt.Get(), 0, 0);
    if (engine::Button* button = _equipBtn.Get()) {
        button->SetInteractable(false);
        SetCaption(*button, kMaxCaption);
    }
}

bool TowerUI::ShowTemplate(TowerType type) {
    // Cleared up front because Show may not run at all; the method then reports failure instead of
    // the result of an earlier showing.
    holding_ = false;
    _tower.Reset();
    const TowerManager* manager = TowerManager::hasInstance() ? TowerManager::instance() : nullptr;
    if (!manager || !PlayerActions::FindTemplate(type)) {
        spdlog::error("TowerUI: no template of {} to show", ToString(type));
        return false;
    }
    // A template is read through a device of its kind made for the purpose and dropped at once:
    // it never wakes (its holder is inactive) and never stands in a room.
    engine::GameObject& holder = engine::GameObject::Create("TowerTemplateReader");
    holder.SetActive(false);
    Tower* probe = manager->Create(type, holder);
    if (probe) {
        probe->level = 0;
        Show(*probe, false);
    }
    engine::GameObject::Destroy(&holder);
    // Show pointed _tower at the probe, which is on its way out. The kind, prices and gun record
    // it stored remain, and a build entry needs no more than those.
    _tower.Reset();
    return holding_;
}

void TowerUI::SetCaption(engine::Button& button, const std::string& caption) {
    // A button without a child named "Label" that carries a text is left as it is.
    if (engine::Transform* label = button.transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->SetText(caption);
}

void TowerUI::Present(const TowerConfig& config, const std::string& description) {
    atMax_ = false;
    // Removes the maximum caption that an earlier ShowMax may have written over the place of the
    // price.
    if (engine::Button* button = _equipBtn.Get()) SetCaption(*button, "");
    const std::string name = DisplayName(type_, shownLevel_);
    if (engine::GameObject* avatar = _contentAvatar.Get())
        PanelKit::ReplaceAvatar(*avatar, config.avatar,
                                PanelKit::Initials(SpacedName(ToString(type_))), KindColor(type_));
    if (engine::Text* t = _nameTxt.Get()) t->SetText(name);
    if (engine::Text* t = _descriptionTxt.Get()) t->SetText(description);
    _gold = config.goldPrice;
    _energy = config.energyPrice;
    PanelKit::PlaceBadges(_coinObj.Get(), _energyObj.Get(), _coinPriceTxt.Get(),
                          _energyPriceTxt.Get(), _gold, _energy);
    // Update brings these back by its own rules. After ShowMax they stay hidden, because holding_
    // is false there.
    PanelKit::SetShown(_handTut, false);
    PanelKit::SetShown(_amountTxt, false);
    PanelKit::SetShown(_requireTxt, false);
    ResetButton();
}

void TowerUI::ResetButton() {
    // Only a starting state: for an entry that is being held, the next Update applies limit, price
    // and requirement again.
    if (engine::Button* button = _equipBtn.Get()) button->SetInteractable(true);
}

// --- per frame -----------------------------------------------------------------------------

void TowerUI::Update() {
    if (!holding_) return;
    engine::Button* button = _equipBtn.Get();
    if (!button) return;
    bool limited = false;
    if (_isBuild)
        UpdateCount(*button, limited);
    else
        PanelKit::SetShown(_amountTxt, false);
    // Skipped once the build limit is reached, so the price rule cannot undo that disabling.
    // UpdateRequire comes last because it only ever switches the button off.
    if (!limited) PanelKit::EnableByPrice(*button, _gold, _energy);
    UpdateRequire(*button);
    UpdateHand();
}

void TowerUI::UpdateCount(engine::Button& button, bool& limited) {
    const Player* player = ThePlayer();
    const Room* room = player ? player->room.Get() : nullptr;
    // Without a room there is nothing to count, so `limited` stays false and the price alone
    // decides.
    if (!room) {
        PanelKit::SetShown(_amountTxt, false);
        return;
    }
    const int limit = PlayerActions::BuildLimit(type_);
    const int count = room->AmountTower(type_);
    // Limits of kUncountedLimit or more are not worth showing, so the count is hidden, but the
    // comparison below still applies to them.
    PanelKit::SetShown(_amountTxt, limit < kUncountedLimit);
    if (engine::Text* t = _amountTxt.Get()) t->SetText(FormatPair(count, limit));
    // With a limit of 2, a count of 1 leaves the button to the price rule and a count of 2
    // disables it.
    if (count >= limit) {
        button.SetInteractable(false);
        limited = true;
    }
}

void TowerUI::UpdateRequire(engine::Button& button) {
    if (type_ != TowerType::Gun || !gunRequire_) {
        PanelKit::SetShown(_requireTxt, false);
        return;
    }
    const TowerGunConfig& next = *gunRequire_;
    if (engine::Text* t = _requireTxt.Get()) t->SetText(RequireText(next.levelRequire));
    PanelKit::SetShown(_requireTxt, next.require);
    // Only a device standing in a room is held back; a template in the build panel stands in none.
    const Tower* tower = _tower.Get();
    const Room* room = tower ? tower->room.Get() : nullptr;
    // A build entry stops here with the requirement text still shown as information; only an
    // upgrade entry goes on to compare levels.
    if (_isBuild || !room || !next.require) return;
    // If levelRequire is 3 and the room's best generator gives 2, the button goes off and the text
    // stays to explain it; at 3 the text is hidden and the button keeps its state.
    if (room->TowerLevelMax(TowerType::EnergyGenerator) < next.levelRequire)
        button.SetInteractable(false);
    else
        PanelKit::SetShown(_requireTxt, false);
}

void TowerUI::UpdateHand() {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    const LevelTutorialHooks& tutorial = gameplay->tutorial();
    const bool taught = (type_ == TowerType::Gun && tutorial.IsTutorialGun()) ||
                        (type_ == TowerType::EnergyGenerator && tutorial.IsTutorialEnergy()) ||
                        (type_ == TowerType::ShockEngine && tutorial.IsTutorialBTS());
    // Set every frame, so the hand disappears by itself once the lesson for this kind is over.
    PanelKit::SetShown(_handTut, taught);
}

// --- the button ----------------------------------------------------------------------------

void TowerUI::BtnEquip_OnClick() {
    if (!holding_) return;
    Gameplay* gameplay = Gameplay::Current();
    Cell* cell = gameplay ? gameplay->cellSelect.Get() : nullptr;
    if (!cell) return;
    PurchaseResult result = PurchaseResult::Invalid;
    // The selected cell's state at the moment of the click picks between upgrade and build, not
    // _isBuild; any other state ignores the click.
    if (cell->state == CellState::Upgrade) {
        Tower* tower = _tower.Get();
        if (!tower) return;
        result = PlayerActions::Upgrade(*tower);
    } else if (cell->state == CellState::Build) {
        result = PlayerActions::Build(*cell, type_);
    } else {
        return;
    }
    // A refusal is only logged. No event is posted, so the panel stays open and the player can
    // choose again.
    if (result != PurchaseResult::Ok) {
        spdlog::info("TowerUI: {} of {} refused ({})",
                     cell->state == CellState::Upgrade ? "upgrade" : "build", ToString(type_),
                     ToString(result));
        return;
    }
    // The tutorial hears of the purchased kind before the event below closes the build panel, as
    // that closing runs CheckTutorial.
    gameplay->tutorial().CheckTutorialTower(type_);
    framework::StaticBus<game::EventUpgradeClose>::Post();
}

}  // namespace game
