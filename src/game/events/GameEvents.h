#pragma once

// The game's event records: every hand-over between the game's screens, panels, sound and the
// level controller goes out on StaticBus<Record>. Payload records carry read-only values set by
// their constructor; payload-less records are empty and posted as `StaticBus<EventMain>::Post()`.
//
// Payloads refer to the game's objects without owning them (and name them by declaration only, so
// every actor and screen can include this header):
//   - scene objects (bosses, doors, computers, towers, skill items) as engine::Handle<T>, which
//     reads null once the object has been destroyed: check before use;
//   - skin configurations as shared, immutable copies (std::shared_ptr<const SkinConfig>),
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

using BossList = std::vector<engine::Handle<Boss>>;
using SkinConfigRef = std::shared_ptr<const SkinConfig>;

// --- records with a payload ------------------------------------------------------------------

/// The player tapped a fallen supply crate. `firstOpen`: that crate fell for the first time in
/// this level (its fall counter is 1).
class EventAirdropSupplyOpen : public framework::IEvent {
public:
    explicit EventAirdropSupplyOpen(bool firstOpen) : firstOpen_(firstOpen) {}
    bool firstOpen() const { return firstOpen_; }

private:
    bool firstOpen_;
};

/// Refresh of the boss counters: one representative boss per distinct boss id of the level.
class EventBossUI : public framework::IEvent {
public:
    explicit EventBossUI(BossList bossTemps) : bossTemps_(std::move(bossTemps)) {}
    const BossList& bossTemps() const { return bossTemps_; }

private:
    BossList bossTemps_;
};

/// The boss roster at level set-up (the same de-duplicated list as EventBossUI), sent once.
class EventInitBossUI : public framework::IEvent {
public:
    explicit EventInitBossUI(BossList bossTemps) : bossTemps_(std::move(bossTemps)) {}
    const BossList& bossTemps() const { return bossTemps_; }

private:
    BossList bossTemps_;
};

/// The player tapped a computer.
class EventComputerUpgrade : public framework::IEvent {
public:
    explicit EventComputerUpgrade(engine::Handle<Computer> computer)
        : computer_(std::move(computer)) {}
    const engine::Handle<Computer>& computer() const { return computer_; }

private:
    engine::Handle<Computer> computer_;
};

/// The player tapped a door.
class EventDoorUpgrade : public framework::IEvent {
public:
    explicit EventDoorUpgrade(engine::Handle<Door> door) : door_(std::move(door)) {}
    const engine::Handle<Door>& door() const { return door_; }

private:
    engine::Handle<Door> door_;
};

/// The player tapped a cell holding a tower; `tower` is the tower on it.
class EventTowerUpgrade : public framework::IEvent {
public:
    explicit EventTowerUpgrade(engine::Handle<Tower> tower) : tower_(std::move(tower)) {}
    const engine::Handle<Tower>& tower() const { return tower_; }

private:
    engine::Handle<Tower> tower_;
};

/// The level started: the skins of the level's characters, player first, in initialisation order.
class EventUIGameplayStart : public framework::IEvent {
public:
    explicit EventUIGameplayStart(std::vector<SkinConfigRef> skinConfigs)
        : skinConfigs_(std::move(skinConfigs)) {}
    const std::vector<SkinConfigRef>& skinConfigs() const { return skinConfigs_; }

private:
    std::vector<SkinConfigRef> skinConfigs_;
};

/// A night was chosen on the level map. `indexLevel` counts from 1 (GameManager.indexLevel is
/// this number minus 1).
class EventSearch : public framework::IEvent {
public:
    explicit EventSearch(int indexLevel) : indexLevel_(indexLevel) {}
    int indexLevel() const { return indexLevel_; }

private:
    int indexLevel_;
};

/// The night number (from 1) handed on from EventSearch to the skill tree.
class EventSkillTreeInGame : public framework::IEvent {
public:
    explicit EventSkillTreeInGame(int level) : level_(level) {}
    int level() const { return level_; }

private:
    int level_;
};

/// A skin the player has not unlocked, offered for one trial.
class EventTryItOnce : public framework::IEvent {
public:
    explicit EventTryItOnce(SkinConfigRef skinConfig) : skinConfig_(std::move(skinConfig)) {}
    const SkinConfigRef& skinConfig() const { return skinConfig_; }

private:
    SkinConfigRef skinConfig_;
};

/// The skin now selected in the shop.
class EventSkinSelect : public framework::IEvent {
public:
    explicit EventSkinSelect(SkinConfigRef config) : config_(std::move(config)) {}
    const SkinConfigRef& config() const { return config_; }

private:
    SkinConfigRef config_;
};

/// A skill item was tapped; `pos` is its anchored position on the skill-tree canvas (pixels).
class EventSkillTreeClick : public framework::IEvent {
public:
    EventSkillTreeClick(engine::Handle<SkillTreeItem> skillTreeItem, engine::Vec2 pos)
        : skillTreeItem_(std::move(skillTreeItem)), pos_(pos) {}
    const engine::Handle<SkillTreeItem>& skillTreeItem() const { return skillTreeItem_; }
    engine::Vec2 pos() const { return pos_; }

private:
    engine::Handle<SkillTreeItem> skillTreeItem_;
    engine::Vec2 pos_;
};

// --- records without a payload ---------------------------------------------------------------

struct EventBoosterGameplay : framework::IEvent {};
struct EventBoosterShop : framework::IEvent {};
struct EventDoorRepair : framework::IEvent {};
struct EventEndGame : framework::IEvent {};
struct EventHidePanel : framework::IEvent {};
struct EventHome : framework::IEvent {};
struct EventLevelSelection : framework::IEvent {};
struct EventLevelSelectionClose : framework::IEvent {};
struct EventMain : framework::IEvent {};
struct EventMainClose : framework::IEvent {};
struct EventSettings : framework::IEvent {};
struct EventSkillTree : framework::IEvent {};
struct EventSkinDeselectAll : framework::IEvent {};
struct EventSkinShop : framework::IEvent {};
struct EventTowerBuild : framework::IEvent {};
struct EventTowerBuildHandTut : framework::IEvent {};
struct EventTowerBuildTab : framework::IEvent {};
struct EventTrySkin : framework::IEvent {};
struct EventUIGameplayClose : framework::IEvent {};
struct EventUpgradeClose : framework::IEvent {};

}  // namespace game
