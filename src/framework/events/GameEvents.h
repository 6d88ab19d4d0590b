#pragma once

// The game's event records: every hand-over between the game's screens, panels, sound and the
// level controller goes out on StaticBus<Record>. Payload records carry read-only values set by
// their constructor; payload-less records are empty and posted as `StaticBus<EventMain>::Post()`.
//
// The framework does not see the game's classes, so payloads refer to them without owning them:
//   - scene objects (bosses, doors, computers, towers, skill items) as engine::Handle<T>, which
//     reads null once the object has been destroyed: check before use;
//   - skin configurations as shared, immutable copies (std::shared_ptr<const game::SkinConfig>),
//     which stay valid for as long as anyone holds them.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/events/IEvent.h"

namespace game {
class Boss;
class Computer;
class Door;
class Tower;
class SkillTreeItem;
struct SkinConfig;
}  // namespace game

namespace framework {

using BossList = std::vector<engine::Handle<game::Boss>>;
using SkinConfigRef = std::shared_ptr<const game::SkinConfig>;

// --- records with a payload ------------------------------------------------------------------

/// The player tapped a fallen supply crate. `firstOpen`: that crate fell for the first time in
/// this level (its fall counter is 1).
class EventAirdropSupplyOpen : public IEvent {
public:
    explicit EventAirdropSupplyOpen(bool firstOpen) : firstOpen_(firstOpen) {}
    bool firstOpen() const { return firstOpen_; }

private:
    bool firstOpen_;
};

/// Refresh of the boss counters: one representative boss per distinct boss id of the level.
class EventBossUI : public IEvent {
public:
    explicit EventBossUI(BossList bossTemps) : bossTemps_(std::move(bossTemps)) {}
    const BossList& bossTemps() const { return bossTemps_; }

private:
    BossList bossTemps_;
};

/// The boss roster at level set-up (the same de-duplicated list as EventBossUI), sent once.
class EventInitBossUI : public IEvent {
public:
    explicit EventInitBossUI(BossList bossTemps) : bossTemps_(std::move(bossTemps)) {}
    const BossList& bossTemps() const { return bossTemps_; }

private:
    BossList bossTemps_;
};

/// The player tapped a computer.
class EventComputerUpgrade : public IEvent {
public:
    explicit EventComputerUpgrade(engine::Handle<game::Computer> computer)
        : computer_(std::move(computer)) {}
    const engine::Handle<game::Computer>& computer() const { return computer_; }

private:
    engine::Handle<game::Computer> computer_;
};

/// The player tapped a door.
class EventDoorUpgrade : public IEvent {
public:
    explicit EventDoorUpgrade(engine::Handle<game::Door> door) : door_(std::move(door)) {}
    const engine::Handle<game::Door>& door() const { return door_; }

private:
    engine::Handle<game::Door> door_;
};

/// The player tapped a cell holding a tower; `tower` is the tower on it.
class EventTowerUpgrade : public IEvent {
public:
    explicit EventTowerUpgrade(engine::Handle<game::Tower> tower) : tower_(std::move(tower)) {}
    const engine::Handle<game::Tower>& tower() const { return tower_; }

private:
    engine::Handle<game::Tower> tower_;
};

/// The level started: the skins of the level's characters, player first, in initialisation order.
class EventUIGameplayStart : public IEvent {
public:
    explicit EventUIGameplayStart(std::vector<SkinConfigRef> skinConfigs)
        : skinConfigs_(std::move(skinConfigs)) {}
    const std::vector<SkinConfigRef>& skinConfigs() const { return skinConfigs_; }

private:
    std::vector<SkinConfigRef> skinConfigs_;
};

/// A night was chosen on the level map. `indexLevel` counts from 1 (GameManager.indexLevel is
/// this number minus 1).
class EventSearch : public IEvent {
public:
    explicit EventSearch(int indexLevel) : indexLevel_(indexLevel) {}
    int indexLevel() const { return indexLevel_; }

private:
    int indexLevel_;
};

/// The night number (from 1) handed on from EventSearch to the skill tree.
class EventSkillTreeInGame : public IEvent {
public:
    explicit EventSkillTreeInGame(int level) : level_(level) {}
    int level() const { return level_; }

private:
    int level_;
};

/// A skin the player has not unlocked, offered for one trial.
class EventTryItOnce : public IEvent {
public:
    explicit EventTryItOnce(SkinConfigRef skinConfig) : skinConfig_(std::move(skinConfig)) {}
    const SkinConfigRef& skinConfig() const { return skinConfig_; }

private:
    SkinConfigRef skinConfig_;
};

/// The skin now selected in the shop.
class EventSkinSelect : public IEvent {
public:
    explicit EventSkinSelect(SkinConfigRef config) : config_(std::move(config)) {}
    const SkinConfigRef& config() const { return config_; }

private:
    SkinConfigRef config_;
};

/// A skill item was tapped; `pos` is its anchored position on the skill-tree canvas (pixels).
class EventSkillTreeClick : public IEvent {
public:
    EventSkillTreeClick(engine::Handle<game::SkillTreeItem> skillTreeItem, engine::Vec2 pos)
        : skillTreeItem_(std::move(skillTreeItem)), pos_(pos) {}
    const engine::Handle<game::SkillTreeItem>& skillTreeItem() const { return skillTreeItem_; }
    engine::Vec2 pos() const { return pos_; }

private:
    engine::Handle<game::SkillTreeItem> skillTreeItem_;
    engine::Vec2 pos_;
};

// --- records without a payload ---------------------------------------------------------------

struct EventBoosterGameplay : IEvent {};
struct EventBoosterShop : IEvent {};
struct EventDoorRepair : IEvent {};
struct EventEndGame : IEvent {};
struct EventHidePanel : IEvent {};
struct EventHome : IEvent {};
struct EventLevelSelection : IEvent {};
struct EventLevelSelectionClose : IEvent {};
struct EventMain : IEvent {};
struct EventMainClose : IEvent {};
struct EventSettings : IEvent {};
struct EventSkillTree : IEvent {};
struct EventSkinDeselectAll : IEvent {};
struct EventSkinShop : IEvent {};
struct EventTowerBuild : IEvent {};
struct EventTowerBuildHandTut : IEvent {};
struct EventTowerBuildTab : IEvent {};
struct EventTrySkin : IEvent {};
struct EventUIGameplayClose : IEvent {};
struct EventUpgradeClose : IEvent {};

}  // namespace framework
