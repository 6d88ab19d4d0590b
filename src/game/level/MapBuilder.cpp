#include "game/level/MapBuilder.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ActorFactory.h"
#include "game/level/Cell.h"
#include "game/level/Computer.h"
#include "game/level/ComputerAnimation.h"
#include "game/level/Door.h"
#include "game/level/DoorAnimation.h"
#include "game/level/Level.h"
#include "game/level/LevelContent.h"
#include "game/level/MapTemplate.h"
#include "game/level/RecoverHPBoss.h"
#include "game/level/Room.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Sizes both a cell's trigger box and its model sprite, so the two cover the same area.
constexpr Vec2 kCellSize{0.9f, 0.9f};
constexpr Vec2 kComputerSize{1.0f, 1.0f};
// Added to the computer's position: a computer at (3, 2) gets its seat at (3.5, 1.8).
constexpr Vec2 kSeatOffset{0.5f, -0.2f};
/// How far a door's navigation gate reaches past the door on every side: the thickness of a
/// wall, so the gate spans the whole gap (wider than the door) and the wall it stands in.
constexpr float kGateMargin = 0.3f;

/// The floor a room's door closes: its rectangle grown by kGateMargin all round.
engine::Rect DoorGate(const RoomTemplate& tpl) {
    // The margin counts twice on each axis because it applies to both sides: a 1.0 by 0.4 door
    // gives a 1.6 by 1.0 gate with the same centre.
    const Vec2 size = tpl.doorSize + Vec2{2.0f * kGateMargin, 2.0f * kGateMargin};
    return {tpl.door.x - size.x * 0.5f, tpl.door.y - size.y * 0.5f, size.x, size.y};
}

// A MapArea is stored by its centre, while the rectangle starts at its lowest x and y: centre (2,
// 3) with size (4, 2) becomes x 0, y 2, width 4, height 2.
engine::Rect ToRect(const MapArea& area) {
    return {area.center.x - area.size.x * 0.5f, area.center.y - area.size.y * 0.5f, area.size.x,
            area.size.y};
}

// The position is in map coordinates even for nested objects, so callers add an offset to the
// template's position instead of passing the bare offset. Without a tag the object keeps the one
// it was created with.
GameObject& Child(const std::string& name, GameObject& parent, Vec2 world,
                  int layer = Layers::Default, const char* tag = nullptr) {
    GameObject& object = GameObject::Create(name, &parent);
    object.transform().SetPosition({world, 0.0f});
    object.SetLayer(layer);
    if (tag) object.SetTag(tag);
    return object;
}

// Walls pass false to get a solid box; doors, computers, cells, items and room areas pass true, so
// they detect contact without blocking.
engine::BoxCollider2D& Box(GameObject& object, Vec2 size, bool trigger) {
    auto& box = object.AddComponent<engine::BoxCollider2D>(size);
    box.SetTrigger(trigger);
    return box;
}

/// A skeleton with the named animations: the file anim/<file> when the content has one, else
/// built here so the parts animate in headless runs without art.
std::shared_ptr<const engine::SkeletonData> SkeletonOr(
    const std::string& file, const std::vector<std::string>& skins,
    const std::vector<engine::AnimationInfo>& animations) {
    // A loaded skeleton is returned as it is, and the skin and animation lists are then ignored. A
    // file must therefore bring the names its users play.
    auto fromFile = ActorFactory::Skeleton(file);
    if (fromFile && !fromFile->empty()) return fromFile;
    auto data = std::make_shared<engine::SkeletonData>();
    // Skins get lighter with their index so that levels can be told apart: three skins get shades
    // of 0.45, about 0.62 and about 0.78.
    for (size_t i = 0; i < skins.size(); ++i) {
        engine::Skin skin(skins[i]);
        const float shade = 0.45f + 0.5f * static_cast<float>(i) /
                                        static_cast<float>(std::max<size_t>(skins.size(), 1));
        skin.SetPart("body", engine::SkinPart{{shade, shade * 0.8f, 0.35f, 1.0f}, "box", 1.0f});
        data->AddSkin(std::move(skin));
    }
    for (const auto& animation : animations) data->AddAnimation(animation);
    return data;
}

std::shared_ptr<const engine::SkeletonData> DoorSkeleton(const LevelContent& content) {
    std::vector<std::string> skins;
    for (const DoorConfig& config : content.doorConfigs) skins.push_back(config.skin);
    return SkeletonOr("door", skins,
                      {{DoorAnimation::kIdle, 1.0f, true},
                       {DoorAnimation::kClose, 0.4f, false},
                       {DoorAnimation::kHit, 0.3f, false},
                       {DoorAnimation::kShield, 1.0f, true},
                       {DoorAnimation::kUpgrade, 0.6f, false}});
}

std::shared_ptr<const engine::SkeletonData> DoorHitSkeleton() {
    return SkeletonOr("door_hit", {"default"}, {{"Idle_1", 0.4f, false}, {"Idle_2", 0.4f, false}});
}

std::shared_ptr<const engine::SkeletonData> StationSkeleton() {
    return SkeletonOr("station", {"default"},
                      {{RecoverHPBoss::kIdle, 1.0f, true},
                       {RecoverHPBoss::kIdleOpen, 1.0f, true},
                       {RecoverHPBoss::kOpen, 0.5f, false},
                       {RecoverHPBoss::kClose, 0.5f, false}});
}

std::shared_ptr<const engine::SkeletonData> ComputerSkeleton(const LevelContent& content) {
    std::vector<std::string> skins;
    for (const ComputerConfig& config : content.computerConfigs) skins.push_back(config.skin);
    return SkeletonOr("computer", skins, {{"idle", 1.0f, true}, {"action", 0.8f, true}});
}

void BuildDoor(const RoomTemplate& tpl, const LevelContent& content, GameObject& roomObject,
               Room& room, int gate) {
    GameObject& object = Child("Door", roomObject, tpl.door, Layers::Item, "Door");
    Box(object, tpl.doorSize, true);
    Door& door = object.AddComponent<Door>();
    door.configs = content.doorConfigs;
    // The highest valid index into the configs, not their count: five configs give 4. The cast
    // comes before the subtraction, so an empty list gives -1 and not a wrapped unsigned value.
    door.levelMax = static_cast<int>(door.configs.size()) - 1;
    door.room = &room;
    // Must equal the position of this door's rectangle in the gates that BuildNavMesh lists, or
    // the door would control another room's gap.
    door.navGate = gate;

    // The door gets no pointers to the children made from here on; the names from Door's own
    // constants are what identifies them.
    GameObject& skin = Child(Door::kSkinChild, object, tpl.door);
    skin.AddComponent<engine::SkeletonAnimation>(DoorSkeleton(content));
    skin.AddComponent<DoorAnimation>();
    GameObject& canvas = Child(Door::kCanvasChild, object, tpl.door + Vec2{0.0f, 0.9f});
    (void)canvas;
    GameObject& hint = Child(Door::kHintChild, object, tpl.door + Vec2{0.6f, 0.6f});
    hint.SetActive(false);
    GameObject& hit = Child(Door::kHitEffectChild, object, tpl.door);
    hit.AddComponent<engine::SkeletonAnimation>(DoorHitSkeleton());
    room.door = &door;
}

void BuildComputer(const RoomTemplate& tpl, const LevelContent& content, GameObject& roomObject,
                   Room& room) {
    // One trigger serves both the claim (a character stepping on it) and the player's tap.
    GameObject& object = Child("Computer", roomObject, tpl.computer, Layers::Item, "Computer");
    Box(object, kComputerSize, true);
    // The skeleton sits on the computer object itself, unlike the door, which keeps its skeleton
    // on a child.
    object.AddComponent<engine::SkeletonAnimation>(ComputerSkeleton(content));
    object.AddComponent<ComputerAnimation>();
    Computer& computer = object.AddComponent<Computer>();
    computer.configs = content.computerConfigs;
    computer.levelMax = static_cast<int>(computer.configs.size()) - 1;
    computer.room = &room;
    GameObject& seat = Child("Seat", object, tpl.computer + kSeatOffset);
    // The seat is handed over as a pointer, while the upgrade hint below can be reached only
    // through the hierarchy.
    computer.seat = &seat;
    GameObject& hint = Child("NotifiUpgrade", object, tpl.computer + Vec2{0.6f, 0.6f});
    hint.SetActive(false);
    room.computer = &computer;
}

void BuildCells(const RoomTemplate& tpl, GameObject& roomObject, Room& room) {
    // The index in the object's name, the template's cell and the entry in the room's list all
    // agree, because cells are appended in template order.
    for (size_t i = 0; i < tpl.cells.size(); ++i) {
        GameObject& object =
            Child("Cell_" + std::to_string(i), roomObject, tpl.cells[i], Layers::Item, "Cell");
        Box(object, kCellSize, true);
        Cell& cell = object.AddComponent<Cell>();
        cell.room = &room;
        GameObject& model = Child("Model", object, tpl.cells[i]);
        model.AddComponent<engine::SpriteRenderer>(std::string{}, kCellSize,
                                                   engine::Color::FromRgb(0x6FE3FF, 1.0f));
        // The model starts hidden; the cell keeps a pointer to it so that it can be shown later.
        model.SetActive(false);
        cell.model = &model;
        room.cells.emplace_back(&cell);
    }
}

/// `gate` is the room's index on the map: its door's navigation gate.
Room& BuildRoom(const RoomTemplate& tpl, const LevelContent& content, GameObject& parent,
                int gate) {
    GameObject& object = Child("Room_" + tpl.name, parent, tpl.floor.center);
    // Added before the parts are built, since the door, computer and cells each store its address.
    Room& room = object.AddComponent<Room>();
    room.reverse = tpl.reverse;
    BuildDoor(tpl, content, object, room, gate);
    BuildComputer(tpl, content, object, room);
    GameObject& attack = Child("BossAttack", object, tpl.attackSpot);
    room.bossAttackTransform = &attack;
    // Sits on the trigger layer, apart from the door, computer and cells on the item layer, so
    // layer filters can tell being in the room from touching its parts.
    GameObject& inRoom = Child("InRoom", object, tpl.inRoom.center, Layers::Trigger, "InRoom");
    Box(inRoom, tpl.inRoom.size, true);
    BuildCells(tpl, object, room);
    return room;
}

RecoverHPBoss& BuildStation(const StationTemplate& tpl, GameObject& parent) {
    GameObject& object = Child("Station_" + tpl.name, parent, tpl.position);
    object.AddComponent<engine::SkeletonAnimation>(StationSkeleton());
    RecoverHPBoss& station = object.AddComponent<RecoverHPBoss>();
    for (int i = 0; i < tpl.batteries; ++i) {
        // Spreads the batteries 0.3 apart and centred on the station: three sit at -0.3, 0 and
        // 0.3, two at -0.15 and 0.15. Their names count from 1, though the list counts from 0.
        const float x =
            (static_cast<float>(i) - static_cast<float>(tpl.batteries - 1) * 0.5f) * 0.3f;
        GameObject& battery =
            Child("Battery" + std::to_string(i + 1), object, tpl.position + Vec2{x, 0.8f});
        battery.SetActive(false);
        station.batteries.emplace_back(&battery);
    }
    return station;
}

void BuildNavMesh(const MapTemplate& map, const engine::NavMeshSettings& settings) {
    // Without a navigation system the map is still built in full, just without a mesh.
    engine::NavigationSystem* navigation = engine::NavigationSystem::Current();
    if (!navigation) {
        spdlog::warn("map '{}': no navigation system; bosses and bots will stand still", map.name);
        return;
    }
    engine::NavMeshSource source;
    for (const MapArea& floor : map.floors) source.floorRects.push_back(ToRect(floor));
    // Room floors are stored apart from the map's other floors and must be added too, or the rooms
    // would have no walkable ground.
    for (const RoomTemplate& room : map.rooms) source.floorRects.push_back(ToRect(room.floor));
    for (const MapArea& wall : map.walls) source.obstacleRects.push_back(ToRect(wall));
    // Gate i is room i's door gap, closed while that door stands.
    for (const RoomTemplate& room : map.rooms) source.gates.push_back(DoorGate(room));
    // A failed build is logged and nothing more, so the caller still gets its level.
    if (!navigation->BuildNavMesh(source, settings))
        spdlog::error("map '{}': the navigation mesh came out empty", map.name);
}

}  // namespace

// Creates the root without a parent and returns the Level on it, with its stations and rooms
// listed in template order.
Level& MapBuilder::Instantiate(const MapTemplate& map, const LevelContent& content) {
    GameObject& root = GameObject::Create("Map_" + map.name);
    Level& level = root.AddComponent<Level>();

    GameObject& walls = GameObject::Create("Walls", &root);
    for (const MapArea& wall : map.walls) {
        GameObject& object = Child("Wall", walls, wall.center, Layers::Wall, "Wall");
        Box(object, wall.size, false);
    }
    GameObject& stations = GameObject::Create("Stations", &root);
    for (const StationTemplate& station : map.stations)
        level.recoverHPBosses.emplace_back(&BuildStation(station, stations));
    GameObject& items = GameObject::Create("Items", &root);
    for (const MapArea& item : map.items) {
        GameObject& object = Child("Item", items, item.center, Layers::Trigger, "Item");
        Box(object, item.size, true);
    }
    GameObject& rooms = GameObject::Create("Rooms", &root);
    for (size_t i = 0; i < map.rooms.size(); ++i)
        level.rooms.emplace_back(&BuildRoom(map.rooms[i], content, rooms, static_cast<int>(i)));

    // Works from the template's rectangles and not from the colliders made above, so a change to a
    // collider's size here does not reach the mesh.
    BuildNavMesh(map, content.navigation);
    return level;
}

}  // namespace game
