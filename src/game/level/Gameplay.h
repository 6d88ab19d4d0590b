#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/singletons/MonoSingleton.h"
#include "game/data/SkillTreeConfig.h"
#include "game/data/SkinConfig.h"
#include "game/level/GameState.h"
#include "game/level/LevelConfig.h"
#include "game/level/LevelHooks.h"

namespace game {

class AirdropSupply;
class Boss;
class Bot;
class Cell;
class Character;
class Level;
class Player;
struct LevelContent;

/// The night's controller: sets the night up, moves it through its states, decides the outcome
/// and answers the skill queries every actor asks. One per level scene.
class Gameplay : public framework::MonoSingleton<Gameplay> {
public:
    int layerMaskItem = ~0;
    engine::Handle<Player> player;
    engine::Handle<AirdropSupply> airdropSupply;
    engine::Vec2 posAidropSupply;
    engine::Handle<Level> level;
    std::vector<engine::Handle<Boss>> bosses;
    std::vector<engine::Handle<Bot>> bots;
    GameState state = GameState::Start;
    int revive = 0;
    engine::Handle<Cell> cellSelect;
    static bool isWin;
    static bool isDrag;
    bool isTest = false;
    std::vector<engine::Handle<Boss>> bossTemps;
    std::map<int, int> dictBossTotal;
    std::map<int, int> dictBossAmount;
    bool cheats = false;  // the debug keyboard (on by default in debug builds)

    /// The ready countdown and the survival timer, counted here (scaled seconds) while no level
    /// HUD has taken them over (headless runs). The HUD sets `nightClocks` false and drives
    /// OnPlay and EndGame(true) itself.
    bool nightClocks = true;
    float timeReaddy = 30.0f;
    float timeSurvival = 150.0f;
    static constexpr float kTimeReaddy = 30.0f;
    static constexpr float kTimeSurvivalDefault = 150.0f;
    static constexpr float kTimeSurvivalMax = 10000.0f;

    Gameplay();
    /// The level scene's controller, or null when there is none (never creates one).
    static Gameplay* Current();

    void OnStart();
    void OnReaddy();
    /// Enters Play (bosses sent out). While the first night's lessons are pending it does
    /// nothing: the countdown's end asks again every frame until they are done.
    void OnPlay();
    /// The ready countdown is over and play is waiting for the lessons.
    bool playWaiting() const { return playWaiting_; }
    void InitBoss();
    void SpawnBoss();
    std::vector<engine::Handle<Boss>> BossTemps(const std::vector<engine::Handle<Boss>>& list);
    void GetAmountTotalBoss();
    void CheckWinKillBoss(Boss& boss);
    void EndGame(bool win);
    Character* GetCharacter(const SkinConfig& config);
    bool IsSkillTree(SkillTreeType type) const;
    const SkillTreeConfig* GetSkillTreeConfig(SkillTreeType type) const;
    int GetAmountSkillTree(SkillTreeType type) const;
    /// valueIncrease of the first entry of that kind, or 0.
    int SkillValue(SkillTreeType type) const;
    void BuildTowerGun();
    void Cheat();

    /// The skins the night runs with (as chosen in OnStart).
    const std::vector<std::shared_ptr<const SkinConfig>>& skins() const { return skins_; }
    /// Authored content of the night; installed by the scene before the first frame.
    void SetContent(std::shared_ptr<const LevelContent> content) { content_ = std::move(content); }
    const LevelContent& content() const { return *content_; }
    bool hasContent() const { return content_ != nullptr; }
    const std::shared_ptr<const LevelContent>& contentPtr() const { return content_; }
    /// The night being played (the chosen one, else the first); null before OnStart found one.
    const LevelConfig* night() const { return night_ ? &*night_ : nullptr; }

    LevelCameraHooks& camera() { return *camera_; }
    LevelTutorialHooks& tutorial() { return *tutorial_; }
    LevelFxHooks& fx() { return *fx_; }
    void SetCameraHooks(std::unique_ptr<LevelCameraHooks> h) { camera_ = std::move(h); }
    void SetTutorialHooks(std::unique_ptr<LevelTutorialHooks> h) { tutorial_ = std::move(h); }
    void SetFxHooks(std::unique_ptr<LevelFxHooks> h) { fx_ = std::move(h); }

    bool Inspect(nlohmann::json& out) const override;

protected:
    bool dontDestroyOnLoad() const override { return false; }
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<const LevelContent> content_;
    std::vector<std::shared_ptr<const SkinConfig>> skins_;
    std::optional<LevelConfig> night_;
    std::unique_ptr<LevelCameraHooks> camera_ = std::make_unique<LevelCameraHooks>();
    std::unique_ptr<LevelTutorialHooks> tutorial_ = std::make_unique<LevelTutorialHooks>();
    std::unique_ptr<LevelFxHooks> fx_ = std::make_unique<LevelFxHooks>();
    bool settingUp_ = false;      // inside OnStart
    bool readdyPending_ = false;  // the opening zoom ended before the set-up did
    bool playWaiting_ = false;    // the countdown is over; play waits for the lessons
    bool started_ = false;

    void CreateActors();
    void TickNightClocks();
    Cell* FirstEmptyCellOfPlayer() const;
};

}  // namespace game
