/*
 * Runs the night's two clocks and keeps the HUD's texts. Awake subscribes to the bus and takes the
 * clocks from Gameplay, Start loads the starting times, and Update then advances the one clock
 * that fits the game state. Ticks and bus events change stored values first; RefreshWidgets then
 * copies the clock texts and visibility to whichever widgets are linked. Boss counters are built
 * by one event and filled in by another, matched by position in the roster.
 */
#include "game/ui/UIGameplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/events/StaticBus.h"
#include "game/level/Boss.h"
#include "game/level/CharacterButton.h"
#include "game/level/GameManager.h"
#include "game/level/GameState.h"
#include "game/level/Gameplay.h"
#include "game/ui/BossUI.h"

namespace game {

using framework::StaticBus;

namespace {

/// Whole minutes and whole seconds of the minute of a non-negative time, as the timer shows them.
std::pair<long long, long long> TimerParts(float seconds) {
    // Negative time counts as zero. Both parts round down: 125.7 s gives 2 and 5, and the last
    // fraction of a second already reads 0 and 0.
    const double t = std::max(0.0, static_cast<double>(seconds));
    return {static_cast<long long>(std::floor(t / 60.0)),
            static_cast<long long>(std::floor(std::fmod(t, 60.0)))};
}

/// The countdown's whole seconds: nearbyint rounds in the current mode, which is to nearest with
/// halves to even.
long long CountdownSeconds(float seconds) {
    // For example 29.5 gives 30, 29.4 gives 29 and 2.5 gives 2.
    const double rounded = std::nearbyint(static_cast<double>(seconds));
    return static_cast<long long>(rounded == 0.0 ? 0.0 : rounded);
}

}  // namespace

std::string UIGameplay::FormatTimer(float seconds) {
    const auto [minutes, secs] = TimerParts(seconds);
    char text[32];
    // The width of two is a minimum, so long times simply grow: 10000 s reads "166:40".
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, secs);
    return text;
}

std::string UIGameplay::FormatCountdown(float seconds) {
    return std::to_string(CountdownSeconds(seconds));
}

void UIGameplay::SetReadyText(float seconds) {
    const long long shown = CountdownSeconds(seconds);
    // The optional is empty before the first call, so that call always builds the text, whatever
    // the number.
    if (readyShown_ == shown) return;
    readyShown_ = shown;
    readyText_ = std::to_string(shown);
}

void UIGameplay::SetSurvivalText(float seconds) {
    const auto shown = TimerParts(seconds);
    if (survivalShown_ == shown) return;
    survivalShown_ = shown;
    survivalText_ = FormatTimer(seconds);
}

void UIGameplay::Awake() {
    MonoSingleton::Awake();
    // A component that is not the singleton instance leaves before subscribing; subscribed_ stays
    // false, so OnDestroy has nothing to undo for it.
    if (!isSingletonInstance()) return;
    StaticBus<game::EventUIGameplayStart>::Subscribe(this, &UIGameplay::StaticBus_UIGameplayStart);
    StaticBus<game::EventUIGameplayClose>::Subscribe(this, &UIGameplay::StaticBus_UIGameplayClose);
    StaticBus<game::EventInitBossUI>::Subscribe(this, &UIGameplay::StaticBus_InitBossUI);
    StaticBus<game::EventBossUI>::Subscribe(this, &UIGameplay::StaticBus_BossUI);
    subscribed_ = true;
    TakeOverClocks();
}

void UIGameplay::OnDestroy() {
    if (subscribed_) {
        StaticBus<game::EventUIGameplayStart>::Unsubscribe(this,
                                                           &UIGameplay::StaticBus_UIGameplayStart);
        StaticBus<game::EventUIGameplayClose>::Unsubscribe(this,
                                                           &UIGameplay::StaticBus_UIGameplayClose);
        StaticBus<game::EventInitBossUI>::Unsubscribe(this, &UIGameplay::StaticBus_InitBossUI);
        StaticBus<game::EventBossUI>::Unsubscribe(this, &UIGameplay::StaticBus_BossUI);
        subscribed_ = false;
    }
    MonoSingleton::OnDestroy();
}

void UIGameplay::TakeOverClocks() {
    // While the flag is false Gameplay leaves the counting to the HUD; otherwise the same night
    // would be timed twice.
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->nightClocks = false;
}

void UIGameplay::Start() {
    rootShown_ = true;
    _timeReaddy = kTimeReaddy;
    // The countdown text is prepared but stays hidden until the first ready tick shows it.
    readyTextShown_ = false;
    SetReadyText(_timeReaddy);
    const GameManager* manager = GameManager::hasInstance() ? GameManager::instance() : nullptr;
    _timeSurvival = manager && !manager->level.empty() ? manager->level.time : kTimeSurvivalDefault;
    survivalTextShown_ = true;
    SetSurvivalText(_timeSurvival);
    RefreshWidgets();
}

void UIGameplay::Update() {
    Gameplay* gameplay = gameplay_.Get();
    if (!gameplay) return;
    gameplay->nightClocks = false;  // a controller made after the HUD is taken over too
    const float dt = engine::Engine::Get().time().deltaTime();
    // The state picks one clock per frame, so the frame that ends the countdown takes nothing off
    // the survival time.
    if (gameplay->state == GameState::Readdy)
        TickReaddy(dt);
    else if (gameplay->state == GameState::Play)
        TickSurvival(dt);
    RefreshWidgets();
}

void UIGameplay::RefreshWidgets() {
    // Widgets are touched only when their state or text differs, since this runs every frame.
    auto show = [](engine::GameObject& object, bool shown) {
        if (object.activeSelf() != shown) object.SetActive(shown);
    };
    if (engine::GameObject* root = _root.Get()) show(*root, rootShown_);
    if (engine::Text* ready = _timeReaddyTxt.Get()) {
        show(ready->gameObject(), readyTextShown_);
        if (ready->text() != readyText_) ready->SetText(readyText_);
    }
    if (engine::Text* survival = _timeSurvivalTxt.Get()) {
        show(survival->gameObject(), survivalTextShown_);
        if (survival->text() != survivalText_) survival->SetText(survivalText_);
    }
}

void UIGameplay::TickReaddy(float dt) {
    readyTextShown_ = true;
    _timeReaddy -= dt;
    SetReadyText(_timeReaddy);
    // With 0.01 s left and a 0.016 s frame the time falls to -0.006, so it is put back to 0 before
    // the text is hidden. OnPlay comes last, when the HUD's own state is settled, and must move
    // the game out of Readdy: a further ready tick would call it again.
    if (_timeReaddy > 0.0f) return;
    _timeReaddy = 0.0f;
    SetReadyText(_timeReaddy);
    readyTextShown_ = false;
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->OnPlay();
}

void UIGameplay::TickSurvival(float dt) {
    _timeSurvival -= dt;
    // The cap applies after the frame's time is taken off, so a night set to 12000 s drops to
    // 10000 on its first tick.
    if (_timeSurvival > kTimeSurvivalMax) _timeSurvival = kTimeSurvivalMax;
    if (_timeSurvival <= 0.0f) {
        _timeSurvival = 0.0f;
        // As with OnPlay, the end of the night must leave the Play state, or the next tick would
        // end it again.
        if (Gameplay* gameplay = Gameplay::Current()) gameplay->EndGame(true);
    }
    SetSurvivalText(_timeSurvival);
}

void UIGameplay::StaticBus_UIGameplayStart(const game::EventUIGameplayStart& e) {
    const auto& skins = e.skinConfigs();
    for (size_t i = 0; i < characterButtons.size(); ++i) {
        CharacterButton* button = characterButtons[i].Get();
        // Portraits and skins pair by index: a missing button uses up its skin without shifting
        // the others, and buttons beyond the last skin are left as they were.
        if (button && i < skins.size()) button->Init(skins[i]);
    }
}

void UIGameplay::StaticBus_UIGameplayClose(const game::EventUIGameplayClose&) {
    rootShown_ = false;
    // Refreshed here because Update does so only while a Gameplay exists. Only Start sets
    // rootShown_ again.
    RefreshWidgets();
}

void UIGameplay::StaticBus_InitBossUI(const game::EventInitBossUI& e) {
    _bossUIs.clear();
    for (const auto& handle : e.bossTemps())
        if (const Boss* boss = handle.Get()) _bossUIs.push_back({boss->id, {}});

    engine::GameObject* content = _contentBoss.Get();
    if (!content) return;
    for (engine::Transform* child : content->transform().children())
        engine::GameObject::Destroy(&child->gameObject());
    // These handles pointed at the counters just destroyed. The loop below skips dead bosses just
    // as the one above does, so widget i belongs to counter i.
    bossWidgets_.clear();
    if (!bossUITemplate) return;
    for (const auto& handle : e.bossTemps()) {
        const Boss* boss = handle.Get();
        if (!boss) continue;
        BossUI& counter = bossUITemplate(*content);
        counter.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        counter.Init(*boss);
        bossWidgets_.emplace_back(&counter);
    }
}

void UIGameplay::StaticBus_BossUI(const game::EventBossUI& e) {
    const Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    const auto& temps = e.bossTemps();
    for (size_t i = 0; i < temps.size() && i < _bossUIs.size(); ++i) {
        const Boss* boss = temps[i].Get();
        // A boss whose handle has died still gets its count, through the id stored when the
        // counters were set up.
        const int id = boss ? boss->id : _bossUIs[i].id;
        const auto killed = gameplay->dictBossAmount.find(id);
        const auto total = gameplay->dictBossTotal.find(id);
        // A kind missing from either table counts as 0: three kills out of ten read "3/10", and an
        // unknown kind "0/0".
        _bossUIs[i].text =
            std::to_string(killed != gameplay->dictBossAmount.end() ? killed->second : 0) + "/" +
            std::to_string(total != gameplay->dictBossTotal.end() ? total->second : 0);
        if (i < bossWidgets_.size())
            if (BossUI* counter = bossWidgets_[i].Get()) counter->SetAmount(_bossUIs[i].text);
    }
}

bool UIGameplay::Inspect(nlohmann::json& out) const {
    out["timeReaddy"] = _timeReaddy;
    out["timeSurvival"] = _timeSurvival;
    // Blank while the countdown is hidden, unlike readyText(), which keeps the last number.
    out["readyText"] = readyTextShown_ ? readyText_ : std::string{};
    out["survivalText"] = survivalText_;
    nlohmann::json counters = nlohmann::json::array();
    for (const BossCounter& c : _bossUIs) counters.push_back({{"id", c.id}, {"text", c.text}});
    out["bossCounters"] = std::move(counters);
    return true;
}

}  // namespace game
