/*
 * Looks once per frame for actors of the current night that have no view yet, and adds the
 * matching view component to each one's object. LateUpdate polls Gameplay and hands what it finds
 * to the Attach methods, which all go through Ensure, so attaching twice is harmless. The handles,
 * the boss count and the flag in the component only save repeated work. DressResourcePopup stands
 * apart: it builds a popup's parts directly and is not called from the polling.
 */
#include "game/ui/WorldViews.h"

#include <spdlog/spdlog.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/level/AirdropSupply.h"
#include "game/level/Boss.h"
#include "game/level/Bot.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/Door.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/MapTemplate.h"
#include "game/level/Player.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"
#include "game/ui/AirdropSupplyView.h"
#include "game/ui/BossView.h"
#include "game/ui/BuildingView.h"
#include "game/ui/CellView.h"
#include "game/ui/CharacterView.h"
#include "game/ui/ComputerView.h"
#include "game/ui/DoorView.h"
#include "game/ui/ItemView.h"
#include "game/ui/RoomView.h"
#include "game/ui/StationView.h"
#include "game/ui/ViewKit.h"

namespace game {

namespace {

// The arguments are used only when the view is missing. An object that already has a V keeps it as
// first made, even if a later call passes another template.
template <typename V, typename... Args>
void Ensure(engine::GameObject& object, Args&&... args) {
    if (!object.GetComponent<V>()) object.AddComponent<V>(std::forward<Args>(args)...);
}

}  // namespace

WorldViews& WorldViews::Install() {
    return engine::GameObject::Create("WorldViews").AddComponent<WorldViews>();
}

void WorldViews::AttachMap(Level& level, const MapTemplate& map) {
    Ensure<BuildingView>(level.gameObject(), map);
    std::map<std::string, const RoomTemplate*> rooms;
    // Level rooms are matched to templates by object name: a template named "A" belongs to the
    // object "Room_A". If two templates share a name, the later one wins. The pointers refer into
    // `map`, so they must not outlive it.
    for (const RoomTemplate& room : map.rooms) rooms["Room_" + room.name] = &room;
    for (const auto& handle : level.rooms) {
        Room* room = handle.Get();
        if (!room) continue;
        const auto tpl = rooms.find(room->gameObject().name());
        // A room without a matching template gets no RoomView, but its door, computer and cells
        // are still dressed below.
        if (tpl != rooms.end()) Ensure<RoomView>(room->gameObject(), *tpl->second);
        if (Door* door = room->door.Get()) Ensure<DoorView>(door->gameObject());
        if (Computer* computer = room->computer.Get()) Ensure<ComputerView>(computer->gameObject());
        for (const auto& cell : room->cells)
            if (Cell* c = cell.Get()) Ensure<CellView>(c->gameObject());
    }
    for (const auto& handle : level.recoverHPBosses)
        if (RecoverHPBoss* station = handle.Get()) Ensure<StationView>(station->gameObject());
    if (engine::Transform* items = level.transform().Find("Items"))
        for (engine::Transform* item : items->children()) Ensure<ItemView>(item->gameObject());
}

void WorldViews::AttachCharacter(Character& character) {
    Ensure<CharacterView>(character.gameObject());
}

void WorldViews::AttachBoss(Boss& boss) {
    Ensure<BossView>(boss.gameObject());
}

void WorldViews::AttachCrate(AirdropSupply& crate) {
    Ensure<AirdropSupplyView>(crate.gameObject());
}

// Not guarded by Ensure, so call it once per popup object.
void WorldViews::DressResourcePopup(engine::GameObject& popup) {
    engine::GameObject& icon = ViewKit::Node(popup, "Icon", {-0.22f, 0.0f});
    icon.AddComponent<engine::ShapeRenderer>(engine::ShapeKind::Circle, engine::Vec2{0.3f, 0.3f},
                                             ViewKit::kGold)
        .SetSortingOrder(ViewKit::kPopupLayer);
    ViewKit::Shape(icon, "Rim", engine::ShapeKind::Circle, {0.18f, 0.18f},
                   {1.0f, 1.0f, 1.0f, 0.35f}, ViewKit::kPopupLayer);
    // The icon covers x from -0.37 to -0.07, so text starting at -0.02 leaves a gap of 0.05. Left
    // alignment lets longer amounts grow away from the icon.
    engine::GameObject& text = ViewKit::Node(popup, "Text", {-0.02f, 0.0f});
    auto& label = text.AddComponent<engine::TextRenderer>("+0", 0.34f, ViewKit::kGold);
    label.SetHorizontalAlign(engine::HorizontalAlign::Left);
    label.SetSortingOrder(ViewKit::kPopupLayer);
    label.SetRichText(false);
}

void WorldViews::LateUpdate() {
    Gameplay* gameplay = Gameplay::Current();
    if (!gameplay) return;
    Level* level = gameplay->level.Get();
    // Comparing with the remembered level binds a replacement level again. Until both the content
    // and the night are set, nothing is recorded and the next frame tries again.
    if (level && level != level_.Get() && gameplay->hasContent() && gameplay->night()) {
        if (const MapTemplate* map = gameplay->content().FindMap(gameplay->night()->map)) {
            AttachMap(*level, *map);
            level_ = level;
        } else {
            spdlog::warn(
                "WorldViews: the night's map '{}' is not in the content; the building is not drawn",
                gameplay->night()->map);
            // Remembered even though nothing was attached, so the warning is logged once per level
            // and not every frame. mapBound() therefore means the level was handled, not that its
            // building is drawn.
            level_ = level;
        }
    }
    // Runs every frame until the player exists, and Ensure skips bots dressed on earlier passes.
    // Once the flag is set, bots added later are not picked up here.
    if (!charactersBound_) {
        if (Player* player = gameplay->player.Get()) AttachCharacter(*player);
        for (const auto& bot : gameplay->bots)
            if (Bot* b = bot.Get()) AttachCharacter(*b);
        charactersBound_ = gameplay->player.Get() != nullptr;
    }
    // A null handle leaves crate_ alone; a different crate is dressed when it appears.
    if (AirdropSupply* crate = gameplay->airdropSupply.Get(); crate && crate != crate_.Get()) {
        AttachCrate(*crate);
        crate_ = crate;
    }
    // Only a change in the roster's size starts a pass. When it grows from 1 to 2, both bosses are
    // visited and Ensure skips the first.
    if (gameplay->bosses.size() != bossesSeen_) {
        bossesSeen_ = gameplay->bosses.size();
        for (const auto& boss : gameplay->bosses)
            if (Boss* b = boss.Get()) AttachBoss(*b);
    }
}

}  // namespace game
