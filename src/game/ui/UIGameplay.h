#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "framework/singletons/MonoSingleton.h"
#include "game/events/GameEvents.h"
#include "game/level/KeptGameplay.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class BossUI;
class CharacterButton;

/// The level HUD's clocks and read-outs: the 30-second ready countdown that starts play, the
/// survival timer that wins the night when it runs out, and one kill counter per boss kind.
/// One per level scene. It takes the clocks over from Gameplay (which counts them itself only
/// while no HUD exists). Texts are kept as state for the widgets that show them.
///
/// Times are scaled seconds: both clocks stop while the game is paused (time scale 0).
class UIGameplay : public framework::MonoSingleton<UIGameplay> {
public:
    static constexpr float kTimeReaddy = 30.0f;
    static constexpr float kTimeSurvivalDefault = 150.0f;  // when no night was chosen
    static constexpr float kTimeSurvivalMax = 10000.0f;    // held there during play

    /// One kill counter: the boss kind and its "{killed}/{total}" text.
    struct BossCounter {
        int id = 0;
        std::string text;
    };

    /// The character portraits, in the order of the night's skins (player first).
    std::vector<engine::Handle<CharacterButton>> characterButtons;

    // The widgets that show the clocks and counters, linked by the HUD's layout. Any may be
    // missing (headless runs, tests): the clocks and texts above run the same without them.
    engine::Handle<engine::GameObject> _root;         // the whole HUD
    engine::Handle<engine::GameObject> _contentBoss;  // parent of the boss counters
    engine::Handle<engine::Text> _timeReaddyTxt;
    engine::Handle<engine::Text> _timeSurvivalTxt;
    /// The counter template: makes one boss counter under `parent`.
    std::function<BossUI&(engine::GameObject& parent)> bossUITemplate;
    /// The counters made from the template, in roster order.
    const std::vector<engine::Handle<BossUI>>& bossWidgets() const { return bossWidgets_; }

    float timeReaddy() const { return _timeReaddy; }
    float timeSurvival() const { return _timeSurvival; }
    bool rootShown() const { return rootShown_; }
    bool readyTextShown() const { return readyTextShown_; }
    /// The ready countdown as shown: the seconds left rounded to a whole number (halves to even).
    const std::string& readyText() const { return readyText_; }
    bool survivalTextShown() const { return survivalTextShown_; }
    /// The survival timer as shown, "MM:SS" (minutes unbounded).
    const std::string& survivalText() const { return survivalText_; }
    const std::vector<BossCounter>& bossCounters() const { return _bossUIs; }

    /// "MM:SS" of `seconds` (whole minutes, whole seconds of the minute; minutes unbounded).
    static std::string FormatTimer(float seconds);
    /// `seconds` rounded to the nearest whole number, halves to even, in plain decimal.
    static std::string FormatCountdown(float seconds);

    bool Inspect(nlohmann::json& out) const override;

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StaticBus_UIGameplayStart(const game::EventUIGameplayStart& e);
    void StaticBus_UIGameplayClose(const game::EventUIGameplayClose& e);
    void StaticBus_InitBossUI(const game::EventInitBossUI& e);
    void StaticBus_BossUI(const game::EventBossUI& e);
    void TakeOverClocks();
    void TickReaddy(float dt);
    void TickSurvival(float dt);
    void RefreshWidgets();
    /// Set the texts of the clocks at `seconds`; a text is rebuilt only when the number it
    /// shows changes (the clocks tick every frame, their texts about once a second).
    void SetReadyText(float seconds);
    void SetSurvivalText(float seconds);

    float _timeReaddy = kTimeReaddy;
    float _timeSurvival = kTimeSurvivalDefault;
    std::vector<BossCounter> _bossUIs;
    std::vector<engine::Handle<BossUI>> bossWidgets_;
    bool rootShown_ = false;
    bool readyTextShown_ = false;
    bool survivalTextShown_ = false;
    std::string readyText_;
    std::string survivalText_;
    std::optional<long long> readyShown_;                           // the whole seconds shown
    std::optional<std::pair<long long, long long>> survivalShown_;  // the minutes and seconds
    bool subscribed_ = false;
    KeptGameplay gameplay_;
};

}  // namespace game
