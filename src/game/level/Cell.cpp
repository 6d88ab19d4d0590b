/*
 * Handles one build cell: its highlight, the tap on it and the tower it holds. A tap records the
 * cell as the current selection and posts an upgrade or a build event, depending on whether a
 * tower stands there. Towers are created through TowerManager and kept in towerCurrent, and each
 * change raises a counter shared by all cells so that cached tower lookups know they are stale.
 */
#include "game/level/Cell.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/events/StaticBus.h"
#include "game/data/DataLevel.h"
#include "game/data/DataTutorial.h"
#include "game/devices/TowerManager.h"
#include "game/events/GameEvents.h"
#include "game/level/Gameplay.h"
#include "game/level/Room.h"
#include "game/level/Tower.h"
#include "game/level/TowerGun.h"

namespace game {

namespace {

constexpr float kPulseAlpha = 0.5f;
constexpr float kPulseTime = 2.0f;  // seconds one way

}  // namespace

// A room assigned beforehand is kept; otherwise the nearest one up the hierarchy is taken. The
// cell starts hidden and untappable until Active(true).
void Cell::Start() {
    if (!room) room = gameObject().GetComponentInParent<Room>();
    if (engine::GameObject* m = model.Get()) m->SetActive(false);
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>())
        collider->SetEnabled(false);
}

void Cell::ClickCell() {
    if (Gameplay* gameplay = Gameplay::Current()) gameplay->cellSelect = this;
    if (Tower* tower = towerCurrent.Get()) {
        state = CellState::Upgrade;
        framework::StaticBus<game::EventTowerUpgrade>::Post(game::EventTowerUpgrade(tower));
        return;
    }
    state = CellState::Build;
    framework::StaticBus<game::EventTowerBuild>::Post();
    // One unfinished lesson of the three is enough to show the build tutorial, but only on level
    // 0.
    const bool lessonPending = !DataTutorial::completeTutBuildGun() ||
                               !DataTutorial::completeTutBuildEnergy() ||
                               !DataTutorial::completeTutBuildBTS();
    if (DataLevel::level().value() == 0 && lessonPending)
        if (Gameplay* gameplay = Gameplay::Current()) gameplay->tutorial().ShowTutBuild(false);
}

void Cell::Active(bool isActive) {
    if (auto* collider = gameObject().GetComponent<engine::Collider2D>())
        collider->SetEnabled(isActive);
    engine::GameObject* m = model.Get();
    if (!m) return;
    m->SetActive(isActive);
    // Stops the earlier fade first, so repeated activation can't leave two of them driving the
    // same alpha.
    pulse_.Kill();
    auto* sprite = m->GetComponent<engine::SpriteRenderer>();
    if (!isActive || !sprite) return;
    // A stopped fade may have left the alpha anywhere down to 0.5, so the pulse begins again from
    // full.
    sprite->SetAlpha(1.0f);
    engine::Handle<engine::SpriteRenderer> target(sprite);
    // Fades from 1 to 0.5 in 2 seconds and back in another 2. The handle lets both callbacks do
    // nothing harmful once the sprite is destroyed.
    pulse_ = engine::Tween::Fade([target] { return target ? target->alpha() : 0.0f; },
                                 [target](float a) {
                                     if (target) target->SetAlpha(a);
                                 },
                                 kPulseAlpha, kPulseTime)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetTarget(m);
}

// Returns null, with the cell unchanged, when it is occupied or no device could be created; Bot
// charges only on a non-null result.
Tower* Cell::BuildTower(TowerType type) {
    if (towerCurrent) {
        spdlog::warn("Cell '{}' already holds a {}; build of {} refused", gameObject().Path(),
                     ToString(towerCurrent->type), ToString(type));
        return nullptr;
    }
    TowerManager* manager = TowerManager::instance();
    Tower* tower = manager ? manager->Create(type, gameObject()) : nullptr;
    if (!tower) return nullptr;
    tower->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    towerCurrent = tower;
    // Raised only after towerCurrent is set, so a lookup made on the new count finds the tower.
    ++towersGeneration_;
    tower->level = 0;
    return tower;
}

Tower* Cell::BuildTowerLevel(TowerType type, int level) {
    Tower* tower = BuildTower(type);
    if (!tower) return nullptr;
    // The tower may be removed before the delayed call runs, so the call holds a handle and not
    // the raw pointer.
    engine::Handle<Tower> handle(tower);
    // After the device's own start has run (next frame), like the end-of-frame step it stands for.
    engine::Tween::DelayedCall(0.0f, [handle, level] {
        Tower* t = handle.Get();
        if (!t) return;
        t->level = level;
        t->InitSkin();
        // Guns also need their stats set again, since the level was written directly.
        if (auto* gun = dynamic_cast<TowerGun*>(t)) gun->SetStats();
    }).SetTarget(tower);
    return tower;
}

void Cell::RemoveTower() {
    if (Tower* tower = towerCurrent.Get()) engine::GameObject::Destroy(&tower->gameObject());
    // Cleared at once, so the cell can be built on again without waiting for the object to go.
    towerCurrent.Reset();
    ++towersGeneration_;
}

bool Cell::Inspect(nlohmann::json&) const {
    return false;
}  // the room writes its cells

}  // namespace game
