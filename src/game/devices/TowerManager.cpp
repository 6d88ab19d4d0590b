/*
 * Turns tower templates into live tower objects and prepares the pools they draw on. SetTemplates
 * stores the templates and indexes them by type; Create looks one up through Get, builds a game
 * object with its skeleton, adds the component for the kind and configures it. Skeletons are built
 * on first need and shared by the towers of a type until the templates are replaced.
 * AddPoolTemplates is separate from this path and registers bullets and upgrade hints with the
 * pool manager.
 */
#include "game/devices/TowerManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/pool/PoolManager.h"
#include "game/devices/TowerATM.h"
#include "game/devices/TowerChemicalBottle.h"
#include "game/devices/TowerCoinEngine.h"
#include "game/devices/TowerDeathMachine.h"
#include "game/devices/TowerEnergyGenerator.h"
#include "game/devices/TowerFridge.h"
#include "game/devices/TowerNavigationSystem.h"
#include "game/devices/TowerPowerBooster.h"
#include "game/devices/TowerRepairEngine.h"
#include "game/devices/TowerScanMachine.h"
#include "game/devices/TowerShockEngine.h"
#include "game/devices/TowerSiren.h"
#include "game/devices/TowerTrap.h"
#include "game/level/ActorFactory.h"
#include "game/level/Bullet.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"

namespace game {

namespace {

constexpr int kBulletsPerLook = 8;  // pooled in advance per gun level
constexpr int kHintsInAdvance = 12;

// Maps a kind to its component class; the four Atm kinds share TowerATM and differ by template.
// The gun's AudioSource is added first, so it is already on the object when TowerGun arrives.
Tower& AddKind(TowerType type, engine::GameObject& object) {
    switch (type) {
        case TowerType::Gun:
            object.AddComponent<engine::AudioSource>();
            return object.AddComponent<TowerGun>();
        case TowerType::EnergyGenerator:
            return object.AddComponent<TowerEnergyGenerator>();
        case TowerType::RepairEngine:
            return object.AddComponent<TowerRepairEngine>();
        case TowerType::Atm1:
        case TowerType::Atm2:
        case TowerType::Atm3:
        case TowerType::Atm4:
            return object.AddComponent<TowerATM>();
        case TowerType::ShockEngine:
            return object.AddComponent<TowerShockEngine>();
        case TowerType::Siren:
            return object.AddComponent<TowerSiren>();
        case TowerType::CoinEngine:
            return object.AddComponent<TowerCoinEngine>();
        case TowerType::Fridge:
            return object.AddComponent<TowerFridge>();
        case TowerType::ScanMachine:
            return object.AddComponent<TowerScanMachine>();
        case TowerType::DeathMachine:
            return object.AddComponent<TowerDeathMachine>();
        case TowerType::Trap:
            return object.AddComponent<TowerTrap>();
        case TowerType::NavigationSystem:
            return object.AddComponent<TowerNavigationSystem>();
        case TowerType::ChemicalBottle:
            return object.AddComponent<TowerChemicalBottle>();
        case TowerType::PowerBooster:
            return object.AddComponent<TowerPowerBooster>();
    }
    return object.AddComponent<TowerGun>();  // unreachable: every kind is listed above
}

/// The animations each kind's skeleton plays (a plain skeleton is built with these).
std::vector<engine::AnimationInfo> KindAnimations(TowerType type) {
    // The names must match what the devices ask for: TowerEnergyGenerator, for example, plays
    // "Idle" at each payout. A new kind that plays something other than "Idle" needs its own case
    // here.
    switch (type) {
        case TowerType::Gun: {
            std::vector<engine::AnimationInfo> list;
            // Gun idle animations are numbered from 1 up to and including kIdleAnimCount.
            for (int k = 1; k <= TowerGun::kIdleAnimCount; ++k)
                list.push_back({TowerGun::kIdleAnimPrefix + std::to_string(k), 1.5f, true});
            list.push_back({TowerGun::kAttackAnim, 0.5f, false});
            return list;
        }
        case TowerType::EnergyGenerator:
            return {{"Idle", 0.5f, false}};
        case TowerType::Trap:
            return {{"Action", 1.0f, true}, {"Idle", 1.0f, true}};
        default:
            return {{"Idle", 1.0f, true}};
    }
}

}  // namespace

void TowerManager::SetTemplates(const std::vector<TowerTemplate>& towers) {
    _towers = towers;
    _towerDict.clear();
    // Cached skeletons may carry the skins of the old templates, so they are dropped along with
    // the index.
    _skeletons.clear();
    for (size_t i = 0; i < _towers.size(); ++i) {
        // The index holds positions in _towers. emplace leaves an existing key alone, so of two
        // templates at entries 2 and 5 with the same type, entry 2 stays in use.
        const auto [it, inserted] = _towerDict.emplace(_towers[i].type, i);
        if (!inserted)
            spdlog::error(
                "TowerManager: a second template of {} (entry {}) is skipped; entry {} stays",
                ToString(_towers[i].type), i, it->second);
    }
}

// The pointer refers into _towers, so do not keep it across a SetTemplates call.
const TowerTemplate* TowerManager::Get(TowerType type) const {
    const auto it = _towerDict.find(type);
    if (it == _towerDict.end()) {
        spdlog::error("TowerManager: no template of {}", ToString(type));
        return nullptr;
    }
    return &_towers[it->second];
}

std::shared_ptr<const engine::SkeletonData> TowerManager::Skeleton(const TowerTemplate& tpl) const {
    // operator[] makes an empty slot on the first request; since it is a reference, the
    // assignments below fill the cache as they return.
    auto& slot = _skeletons[tpl.type];
    if (slot) return slot;
    auto fromFile = ActorFactory::Skeleton("tower_" + std::string(ToString(tpl.type)));
    // An art file that loads but is empty counts as no art.
    if (fromFile && !fromFile->empty()) return slot = fromFile;
    // No art: a plain skeleton that knows the level skins and the kind's animations, so skins
    // and animations behave in headless runs as they do with art.
    auto data = std::make_shared<engine::SkeletonData>();
    // Skins are collected in level order behind "default", each name once, so levels that share a
    // look share a skin. Levels that are not objects or have no text in "skin" are passed over.
    std::vector<std::string> skins{"default"};
    for (const auto& level : tpl.levels)
        if (level.is_object())
            if (const auto it = level.find("skin"); it != level.end() && it->is_string()) {
                const std::string name = it->get<std::string>();
                if (!name.empty() && std::find(skins.begin(), skins.end(), name) == skins.end())
                    skins.push_back(name);
            }
    for (size_t i = 0; i < skins.size(); ++i) {
        engine::Skin skin(skins[i]);
        // Gives each skin its own brightness so levels can be told apart: with 3 skins the shades
        // are 0.4, about 0.57 and about 0.73.
        const float shade = 0.4f + 0.5f * static_cast<float>(i) / static_cast<float>(skins.size());
        skin.SetPart("body", engine::SkinPart{{0.35f, shade, shade * 0.9f, 1.0f}, "box", 0.8f});
        data->AddSkin(std::move(skin));
    }
    for (const auto& animation : KindAnimations(tpl.type)) data->AddAnimation(animation);
    // The plain skeleton is cached as well, so the art file is not tried again for this type until
    // SetTemplates clears the cache.
    return slot = data;
}

// Returns nullptr, with Get's log line, when the type has no template; nothing has been created by
// then. Otherwise the object is a child of `parent`.
Tower* TowerManager::Create(TowerType type, engine::GameObject& parent) const {
    const TowerTemplate* tpl = Get(type);
    if (!tpl) return nullptr;
    engine::GameObject& object = engine::GameObject::Create(std::string(ToString(type)), &parent);
    object.AddComponent<engine::SkeletonAnimation>(Skeleton(*tpl));
    Tower& tower = AddKind(type, object);
    // Must come before the tower starts: it fills the level records that SetStats reads at start,
    // and with an empty list a leveled device would read zeros.
    tower.Configure(*tpl);
    return &tower;
}

// Can be called again on the same pool: groups and ids already there are kept, and only missing
// ones are added.
void TowerManager::AddPoolTemplates(framework::PoolManager& pool, int gunLevels) {
    // Finds a group by id or appends it. The reference points into listPoolGroup, so a later call
    // that appends may invalidate it.
    auto group = [&pool](int id, const char* name) -> framework::PoolGroup& {
        for (auto& g : pool.listPoolGroup)
            if (g.id == id) return g;
        pool.listPoolGroup.push_back({name, id, {}});
        return pool.listPoolGroup.back();
    };
    auto has = [](const framework::PoolGroup& g, int id) {
        return std::any_of(g.listPoolObject.begin(), g.listPoolObject.end(),
                           [id](const framework::PoolObject& o) { return o.id == id; });
    };
    framework::PoolGroup& bullets = group(TowerGun::kBulletPoolGroup, "Bullets");
    // Ids run from 1, one per gun level: 3 levels give ids 1, 2 and 3, and 0 or less still gives
    // id 1.
    for (int id = 1; id <= std::max(gunLevels, 1); ++id) {
        if (has(bullets, id)) continue;
        const std::string name = "Bullet_" + std::to_string(id);
        bullets.listPoolObject.push_back(
            {id,
             framework::Prefab(name,
                               [name](engine::GameObject* parent) -> engine::GameObject& {
                                   // `name` is captured by value because the pool can run this
                                   // long after the loop's string is gone.
                                   return Bullet::Make(parent, name).gameObject();
                               }),
             kBulletsPerLook});
    }
    // Fetched only after the bullets are done, since this call may append a group and move the one
    // `bullets` refers to.
    framework::PoolGroup& effects = group(Tower::kHintPoolGroup, "Effects");
    if (!has(effects, Tower::kHintPoolId)) {
        effects.listPoolObject.push_back(
            {Tower::kHintPoolId,
             framework::Prefab("NotifiUpgrade",
                               [](engine::GameObject* parent) -> engine::GameObject& {
                                   engine::GameObject& hint =
                                       engine::GameObject::Create("NotifiUpgrade", parent);
                                   // The hint is an object with two named children, "Cell" and
                                   // "Arrow"; code that looks them up by name depends on these
                                   // spellings.
                                   engine::GameObject::Create("Cell", &hint);
                                   engine::GameObject::Create("Arrow", &hint);
                                   return hint;
                               }),
             kHintsInAdvance});
    }
}

}  // namespace game
