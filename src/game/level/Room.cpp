/*
 * Answers questions about a room's towers and turns the player's taps into openings of cells,
 * doors and computers. Update() watches for a released touch and passes it to ClickCell(), which
 * ray-casts, checks ownership, asks the tutorial through TapAllowed() and hands over to the object
 * hit. Ownership is not stored here: it is read each time from the character at the computer. The
 * tower queries walk `cells` in order, except that GetTower() keeps its last answer per type, tied
 * to Cell's generation counter.
 */
#include "game/level/Room.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/data/DataTutorial.h"
#include "game/level/Cell.h"
#include "game/level/Character.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Tower.h"
#include "game/level/UtilGame.h"

namespace game {

namespace {

constexpr float kTapRayLength = 0.01f;

/// Whether taps on objects of this tag go through: always once the first-night tutorial is
/// done, otherwise only when the tutorial's current step asks for them.
bool TapAllowed(const char* tag) {
    if (DataTutorial::completeTut()) return true;
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return false;
    if (gameplay->tutorial().AllowsTap(tag)) return true;
    gameplay->tutorial().TapRefused(tag);
    return false;
}

}  // namespace

Character* Room::owner() const {
    const Computer* c = computer.Get();
    return c ? c->character.Get() : nullptr;
}

bool Room::ownerIsPlayer() const {
    const Character* o = owner();
    return o && o->isPlayer;
}

int Room::AmountTower(TowerType type) const {
    int count = 0;
    for (const auto& handle : cells)
        if (const Cell* cell = handle.Get())
            if (const Tower* tower = cell->towerCurrent.Get(); tower && tower->type == type)
                ++count;
    return count;
}

// Levels count from 0, so adding 1 tells a new tower from none: towers at levels 0 and 2 give 3,
// and a single level 0 tower gives 1.
int Room::TowerLevelMax(TowerType type) const {
    int best = 0;
    for (const auto& handle : cells)
        if (const Cell* cell = handle.Get())
            if (const Tower* tower = cell->towerCurrent.Get(); tower && tower->type == type)
                best = std::max(best, tower->level + 1);
    return best;
}

Tower* Room::GetTower(TowerType type) const {
    const auto index = static_cast<size_t>(type);
    // A type outside the table has no slot to keep an answer in, so it is searched for on each
    // call.
    if (index >= firstTower_.size()) return FindFirstTower(type);
    FirstTower& kept = firstTower_[index];
    const uint64_t generation = Cell::towersGeneration();
    // Absence is kept too: "none" stored at generation 7 answers null without a walk while the
    // counter stays at 7, and at 8 the search runs again. The cell count forces a new search when
    // the list changes length.
    if (kept.generation == generation && kept.cellCount == cells.size()) {
        if (!kept.found) return nullptr;
        if (Tower* tower = kept.tower.Get()) return tower;
        // The kept tower died without its cell's removal: look again.
    }
    Tower* first = FindFirstTower(type);
    kept = {generation, cells.size(), first != nullptr, engine::Handle<Tower>(first)};
    return first;
}

Tower* Room::FindFirstTower(TowerType type) const {
    for (const auto& handle : cells)
        if (const Cell* cell = handle.Get())
            if (Tower* tower = cell->towerCurrent.Get(); tower && tower->type == type) return tower;
    return nullptr;
}

bool Room::IsClick() const {
    const Character* o = owner();
    return o && o->isPlayer && o->state == CharacterState::OnWorking && !UtilGame::CheckTouchUI();
}

void Room::Update() {
    if (Gameplay::isDrag) return;
    auto* input = engine::Engine::Get().GetSystem<engine::InputSystem>();
    if (!input) return;
    // Sampled at the press and kept until the next one, so a touch that starts on a panel and ends
    // over a cell opens nothing.
    if (input->GetMouseButtonDown()) clickUI = UtilGame::CheckTouchUI();
    if (input->touchCount() > 0) {
        const engine::Touch& touch = input->GetTouch(0);
        if (touch.phase == engine::TouchPhase::Ended && !clickUI) ClickCell(touch.position);
    }
}

void Room::ClickCell(engine::Vec2 pointerScreenPosition) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    Gameplay* gameplay = Gameplay::Current();
    const uint32_t mask =
        gameplay ? static_cast<uint32_t>(gameplay->layerMaskItem) : engine::Physics2D::kAllLayers;
    const engine::Vec2 world = camera->ScreenToWorld(pointerScreenPosition).xy();
    const auto hit = engine::Physics2D::Raycast(world, {0.0f, 1.0f}, kTapRayLength, mask);
    // Several rooms may see the same touch in their Update(); IsClick() lets through only a room
    // where the player is working.
    if (!IsClick() || !hit) return;
    engine::Collider2D* collider = hit->collider.Get();
    if (!collider) return;
    engine::GameObject& object = collider->gameObject();
    engine::GameObject* parent = object.parentObject();
    // The search starts at the parent, so the tapped object must sit below its room. The room
    // found may differ from this one, hence the second ownership test.
    const Room* hitRoom = parent ? parent->GetComponentInParent<Room>() : nullptr;
    if (!hitRoom || !hitRoom->ownerIsPlayer()) return;

    if (object.CompareTag("Cell")) {
        if (!TapAllowed("Cell")) return;
        if (Cell* cell = object.GetComponent<Cell>()) cell->ClickCell();
    } else if (object.CompareTag("Door")) {
        if (!TapAllowed("Door")) return;
        if (Door* d = object.GetComponent<Door>()) d->ClickDoor();
    } else if (object.CompareTag("Computer")) {
        if (!TapAllowed("Computer")) return;
        if (Computer* c = object.GetComponent<Computer>()) c->ClickComputer();
    }
}

bool Room::Inspect(nlohmann::json& out) const {
    const Character* o = owner();
    out["owner"] = o ? o->gameObject().name() : "";
    out["ownerIsPlayer"] = o && o->isPlayer;
    const Door* d = door.Get();
    // An empty door handle counts as destroyed, and the door's fields below are then left out, so
    // readers must test this key first.
    out["destroyed"] = d == nullptr;
    if (d) {
        out["doorLevel"] = d->level;
        out["hpCurrent"] = d->hpCurrent;
        out["hpMax"] = d->hpMax;
        out["protect"] = d->protect;
        out["isDead"] = d->isDead;
    }
    if (const Computer* c = computer.Get()) out["computerLevel"] = c->level;
    out["bossInRoom"] = bossInRoom;
    nlohmann::json list = nlohmann::json::array();
    // Empty cells and dead handles still get an entry with a null tower, so an entry's index
    // equals the cell's index in `cells`.
    for (const auto& handle : cells) {
        nlohmann::json entry = nlohmann::json::object();
        const Cell* cell = handle.Get();
        const Tower* tower = cell ? cell->towerCurrent.Get() : nullptr;
        if (tower) {
            entry["tower"] = std::string(ToString(tower->type));
            entry["level"] = tower->level;
        } else {
            entry["tower"] = nullptr;
        }
        list.push_back(std::move(entry));
    }
    out["cells"] = std::move(list);
    return true;
}

}  // namespace game
