#include "game/level/LevelContent.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>

#include "engine/storage/Resources.h"
#include "game/data/SkinManager.h"

namespace game {

namespace {

using nlohmann::json;

/// Reads the fields of one content file, logging each problem once with the file and the
/// field's path ("bosses.json: bosses[2].configs[0].hp: expected a number").
class FieldReader {
public:
    explicit FieldReader(std::string file) : file_(std::move(file)) {}

    void Problem(const std::string& where, const std::string& what) {
        spdlog::error("{}: {}: {}", file_, where, what);
        ++problems_;
    }
    int problems() const { return problems_; }
    const std::string& file() const { return file_; }

    /// The member `key` of `obj`; logs when it is missing and required.
    const json* Member(const json& obj, const std::string& where, const char* key, bool required) {
        if (!obj.is_object()) {
            Problem(where, "expected an object");
            return nullptr;
        }
        const auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) {
            if (required) Problem(Path(where, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    bool Number(const json& obj, const std::string& where, const char* key, float& out,
                bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            Problem(Path(where, key), "expected a number");
            return false;
        }
        out = v->get<float>();
        return true;
    }

    bool Integer(const json& obj, const std::string& where, const char* key, int& out,
                 bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!v->is_number_integer()) {
            Problem(Path(where, key), "expected a whole number");
            return false;
        }
        out = v->get<int>();
        return true;
    }

    bool Integer64(const json& obj, const std::string& where, const char* key, int64_t& out,
                   bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!v->is_number_integer()) {
            Problem(Path(where, key), "expected a whole number");
            return false;
        }
        out = v->get<int64_t>();
        return true;
    }

    bool Bool(const json& obj, const std::string& where, const char* key, bool& out,
              bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!v->is_boolean()) {
            Problem(Path(where, key), "expected true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }

    bool String(const json& obj, const std::string& where, const char* key, std::string& out,
                bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!v->is_string()) {
            Problem(Path(where, key), "expected a text");
            return false;
        }
        out = v->get<std::string>();
        if (required && out.empty()) {
            Problem(Path(where, key), "must not be empty");
            return false;
        }
        return true;
    }

    bool Point(const json& obj, const std::string& where, const char* key, engine::Vec2& out,
               bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        return PointValue(*v, Path(where, key), out);
    }

    bool PointValue(const json& v, const std::string& where, engine::Vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            !std::isfinite(v[0].get<double>()) || !std::isfinite(v[1].get<double>())) {
            Problem(where, "expected [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    bool Area(const json& obj, const std::string& where, const char* key, MapArea& out,
              bool required) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        return AreaValue(*v, Path(where, key), out);
    }

    bool AreaValue(const json& v, const std::string& where, MapArea& out) {
        MapArea area;
        if (!Point(v, where, "center", area.center, true) ||
            !Point(v, where, "size", area.size, true))
            return false;
        if (area.size.x <= 0.0f || area.size.y <= 0.0f) {
            Problem(where + ".size", "width and height must be above 0");
            return false;
        }
        out = area;
        return true;
    }

    /// The array member `key` (required); null after logging when it is missing or not a list.
    const json* List(const json& obj, const std::string& where, const char* key) {
        const json* v = Member(obj, where, key, true);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Problem(Path(where, key), "expected a list");
            return nullptr;
        }
        return v;
    }

    static std::string Path(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }
    static std::string Index(const char* key, size_t i) { return fmt::format("{}[{}]", key, i); }

private:
    std::string file_;
    int problems_ = 0;
};

/// Opens data/<name>: the parsed document after its version check, or nullopt (logged).
std::optional<json> OpenDocument(const engine::Resources& resources, const std::string& name,
                                 const std::string& file, bool required) {
    const auto located = resources.Locate(name);
    if (!located) {
        if (required)
            spdlog::error("{}: missing; the nights cannot be played without it", file);
        else
            spdlog::warn("{}: missing; defaults are used", file);
        return std::nullopt;
    }
    auto doc = resources.LoadJson(name);
    if (!doc) {
        spdlog::error("{}: not readable as JSON", file);
        return std::nullopt;
    }
    if (!doc->is_object()) {
        spdlog::error("{}: expected an object at the top", file);
        return std::nullopt;
    }
    if (const auto it = doc->find("version"); it != doc->end()) {
        if (!it->is_number_integer() || it->get<int>() > LevelContent::kFormatVersion) {
            spdlog::error("{}: version: this build reads version {} or older", file,
                          LevelContent::kFormatVersion);
            return std::nullopt;
        }
    }
    return doc;
}

bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

void ReadFactory(const json& doc, FieldReader& r, FactoryConfig& f) {
    r.Number(doc, "", "speedMove", f.speedMove, false);
    r.Number(doc, "", "hpBossLow", f.hpBossLow, false);
    r.Integer64(doc, "", "timeResetDailyGift", f.timeResetDailyGift, false);
    r.String(doc, "", "colorTextEquipment", f.colorTextEquipment, false);
    r.String(doc, "", "sfxButtonClick", f.sfxButtonClick, false);
}

void ReadCharacters(const json& doc, FieldReader& r, CharacterStart& c) {
    r.Integer(doc, "", "gold", c.gold, false);
    r.Integer(doc, "", "energy", c.energy, false);
}

void ReadLevels(const json& doc, FieldReader& r, std::vector<LevelConfig>& out) {
    const json* list = r.List(doc, "", "levels");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = FieldReader::Index("levels", i);
        LevelConfig level;
        bool ok = r.String(entry, where, "map", level.map, true);
        ok = r.Integer(entry, where, "survivor", level.survivor, false) && ok;
        ok = r.Number(entry, where, "time", level.time, true) && ok;
        if (const json* bosses = r.List(entry, where, "bosses")) {
            for (size_t b = 0; b < bosses->size(); ++b) {
                if (!(*bosses)[b].is_string() || (*bosses)[b].get<std::string>().empty()) {
                    r.Problem(FieldReader::Path(where, FieldReader::Index("bosses", b).c_str()),
                              "expected a boss key");
                    ok = false;
                    continue;
                }
                level.bosses.push_back((*bosses)[b].get<std::string>());
            }
        } else {
            ok = false;
        }
        if (ok && !IsPlainName(level.map)) {
            r.Problem(where + ".map", "a map name is letters, digits, '_' and '-' only");
            ok = false;
        }
        if (ok) out.push_back(std::move(level));
    }
}

void ReadBosses(const json& doc, FieldReader& r, std::map<std::string, BossTemplate>& out) {
    const json* list = r.List(doc, "", "bosses");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = FieldReader::Index("bosses", i);
        BossTemplate boss;
        bool ok = r.String(entry, where, "key", boss.key, true);
        ok = r.Integer(entry, where, "id", boss.id, true) && ok;
        ok = r.String(entry, where, "name", boss.name, false) && ok;
        ok = r.String(entry, where, "skin", boss.skin, false) && ok;
        ok = r.Number(entry, where, "attackSpeed", boss.attackSpeed, false) && ok;
        if (const json* configs = r.List(entry, where, "configs")) {
            for (size_t c = 0; c < configs->size(); ++c) {
                const std::string at =
                    FieldReader::Path(where, FieldReader::Index("configs", c).c_str());
                BossConfig config;
                bool good = r.Number((*configs)[c], at, "hp", config.hp, true);
                good = r.Number((*configs)[c], at, "damage", config.damage, true) && good;
                if (good && config.hp <= 0.0f) {
                    r.Problem(at + ".hp", "must be above 0");
                    good = false;
                }
                ok = ok && good;
                boss.configs.push_back(config);
            }
        } else {
            ok = false;
        }
        if (ok && boss.configs.empty()) {
            r.Problem(where + ".configs", "needs at least one level");
            ok = false;
        }
        if (ok && boss.attackSpeed <= 0.0f) {
            r.Problem(where + ".attackSpeed", "must be above 0");
            ok = false;
        }
        if (ok && out.count(boss.key)) {
            r.Problem(where + ".key", fmt::format("'{}' is used twice", boss.key));
            ok = false;
        }
        if (ok) out.emplace(boss.key, std::move(boss));
    }
}

void ReadTowers(const json& doc, FieldReader& r,
                std::array<std::optional<TowerTemplate>, kTowerTypeCount>& out) {
    const json* list = r.List(doc, "", "towers");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = FieldReader::Index("towers", i);
        TowerTemplate tower;
        std::string typeName;
        bool ok = r.String(entry, where, "type", typeName, true);
        const auto type = ParseTowerType(typeName);
        if (ok && !type) {
            r.Problem(where + ".type", fmt::format("'{}' is not a device kind", typeName));
            ok = false;
        }
        if (type) tower.type = *type;
        ok = r.String(entry, where, "name", tower.name, false) && ok;
        ok = r.String(entry, where, "icon", tower.icon, false) && ok;
        ok = r.Integer(entry, where, "amountLimit", tower.amountLimit, false) && ok;
        ok = r.Number(entry, where, "attackSpeed", tower.attackSpeed, false) && ok;
        ok = r.String(entry, where, "boneName", tower.boneName, false) && ok;
        ok = r.Number(entry, where, "timeCoolDown", tower.timeCoolDown, false) && ok;
        ok = r.Number(entry, where, "timeActive", tower.timeActive, false) && ok;
        ok = r.Number(entry, where, "timeShock", tower.timeShock, false) && ok;
        ok = r.Number(entry, where, "timeTrap", tower.timeTrap, false) && ok;
        ok = r.Number(entry, where, "percentHP", tower.percentHP, false) && ok;
        if (const json* levels = r.List(entry, where, "levels")) {
            for (size_t l = 0; l < levels->size(); ++l) {
                if (!(*levels)[l].is_object()) {
                    r.Problem(FieldReader::Path(where, FieldReader::Index("levels", l).c_str()),
                              "expected an object");
                    ok = false;
                    continue;
                }
                tower.levels.push_back((*levels)[l]);
            }
        } else {
            ok = false;
        }
        if (ok && tower.levels.empty()) {
            r.Problem(where + ".levels", "needs at least one level");
            ok = false;
        }
        if (ok && tower.amountLimit < 1) {
            r.Problem(where + ".amountLimit", "must be 1 or more");
            ok = false;
        }
        auto& slot = out[static_cast<size_t>(tower.type)];
        if (ok && slot) {
            r.Problem(where + ".type", fmt::format("a second template of {}", typeName));
            ok = false;
        }
        if (ok) slot = std::move(tower);
    }
}

void ReadDoors(const json& doc, FieldReader& r, std::vector<DoorConfig>& out) {
    const json* list = r.List(doc, "", "doors");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = FieldReader::Index("doors", i);
        DoorConfig door;
        bool ok = r.String(entry, where, "avatar", door.avatar, false);
        ok = r.String(entry, where, "skin", door.skin, true) && ok;
        ok = r.Integer(entry, where, "goldPrice", door.goldPrice, true) && ok;
        ok = r.Integer(entry, where, "energyPrice", door.energyPrice, true) && ok;
        ok = r.Number(entry, where, "hp", door.hp, true) && ok;
        ok = r.Number(entry, where, "hpRegen", door.hpRegen, true) && ok;
        if (ok && door.hp <= 0.0f) {
            r.Problem(where + ".hp", "must be above 0");
            ok = false;
        }
        if (ok) out.push_back(std::move(door));
    }
}

void ReadComputers(const json& doc, FieldReader& r, std::vector<ComputerConfig>& out) {
    const json* list = r.List(doc, "", "computers");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string where = FieldReader::Index("computers", i);
        ComputerConfig computer;
        bool ok = r.String(entry, where, "avatar", computer.avatar, false);
        ok = r.String(entry, where, "skin", computer.skin, true) && ok;
        ok = r.Integer(entry, where, "goldPrice", computer.goldPrice, true) && ok;
        ok = r.Integer(entry, where, "energyPrice", computer.energyPrice, true) && ok;
        ok = r.Integer(entry, where, "gold", computer.gold, true) && ok;
        ok = r.Bool(entry, where, "require", computer.require, false) && ok;
        ok = r.Integer(entry, where, "levelRequire", computer.levelRequire, false) && ok;
        if (ok) out.push_back(std::move(computer));
    }
}

std::vector<MapArea> ReadAreas(const json& doc, FieldReader& r, const char* key, bool& ok) {
    std::vector<MapArea> areas;
    const json* list = r.List(doc, "", key);
    if (!list) {
        ok = false;
        return areas;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        MapArea area;
        if (r.AreaValue((*list)[i], FieldReader::Index(key, i), area))
            areas.push_back(area);
        else
            ok = false;
    }
    return areas;
}

std::optional<MapTemplate> ReadMap(const json& doc, FieldReader& r, const std::string& name) {
    MapTemplate map;
    map.name = name;
    bool ok = true;
    map.floors = ReadAreas(doc, r, "floors", ok);
    map.walls = ReadAreas(doc, r, "walls", ok);
    if (doc.contains("items")) map.items = ReadAreas(doc, r, "items", ok);
    ok = r.Point(doc, "", "playerStart", map.playerStart, true) && ok;
    ok = r.Point(doc, "", "posAirdropSupply", map.posAirdropSupply, false) && ok;
    if (const json* starts = r.List(doc, "", "botStarts")) {
        for (size_t i = 0; i < starts->size(); ++i) {
            engine::Vec2 p;
            if (r.PointValue((*starts)[i], FieldReader::Index("botStarts", i), p))
                map.botStarts.push_back(p);
            else
                ok = false;
        }
    } else {
        ok = false;
    }
    if (const json* stations = r.List(doc, "", "stations")) {
        for (size_t i = 0; i < stations->size(); ++i) {
            const std::string where = FieldReader::Index("stations", i);
            StationTemplate station;
            bool good = r.String((*stations)[i], where, "name", station.name, true);
            good = r.Point((*stations)[i], where, "position", station.position, true) && good;
            good = r.Integer((*stations)[i], where, "batteries", station.batteries, false) && good;
            if (good && (station.batteries < 0 || station.batteries > 16)) {
                r.Problem(where + ".batteries", "must be 0 to 16");
                good = false;
            }
            if (good) map.stations.push_back(std::move(station));
            ok = ok && good;
        }
    } else {
        ok = false;
    }
    if (const json* rooms = r.List(doc, "", "rooms")) {
        for (size_t i = 0; i < rooms->size(); ++i) {
            const json& entry = (*rooms)[i];
            const std::string where = FieldReader::Index("rooms", i);
            RoomTemplate room;
            bool good = r.String(entry, where, "name", room.name, true);
            good = r.Bool(entry, where, "reverse", room.reverse, false) && good;
            good = r.Area(entry, where, "floor", room.floor, true) && good;
            good = r.Point(entry, where, "door", room.door, true) && good;
            good = r.Point(entry, where, "doorSize", room.doorSize, false) && good;
            good = r.Point(entry, where, "computer", room.computer, true) && good;
            good = r.Point(entry, where, "attackSpot", room.attackSpot, true) && good;
            good = r.Area(entry, where, "inRoom", room.inRoom, true) && good;
            if (const json* cells = r.List(entry, where, "cells")) {
                for (size_t c = 0; c < cells->size(); ++c) {
                    engine::Vec2 p;
                    if (r.PointValue(
                            (*cells)[c],
                            FieldReader::Path(where, FieldReader::Index("cells", c).c_str()), p))
                        room.cells.push_back(p);
                    else
                        good = false;
                }
            } else {
                good = false;
            }
            if (good) map.rooms.push_back(std::move(room));
            ok = ok && good;
        }
    } else {
        ok = false;
    }
    if (!ok) return std::nullopt;  // a half-read building is not playable
    return map;
}

}  // namespace

const MapTemplate* LevelContent::FindMap(const std::string& name) const {
    const auto it = maps.find(name);
    return it == maps.end() ? nullptr : &it->second;
}

const BossTemplate* LevelContent::FindBoss(const std::string& key) const {
    const auto it = bosses.find(key);
    return it == bosses.end() ? nullptr : &it->second;
}

const TowerTemplate* LevelContent::FindTower(TowerType type) const {
    const auto i = static_cast<size_t>(type);
    return i < towers.size() && towers[i] ? &*towers[i] : nullptr;
}

std::optional<LevelContent> LevelContent::Load(const engine::Resources& resources) {
    LevelContent content;
    content.assetsRoot = resources.root();
    bool complete = true;

    if (auto doc = OpenDocument(resources, "data/factory", "factory.json", false)) {
        FieldReader r("factory.json");
        ReadFactory(*doc, r, content.factory);
    }
    if (auto doc = OpenDocument(resources, "data/characters", "characters.json", false)) {
        FieldReader r("characters.json");
        ReadCharacters(*doc, r, content.characterStart);
    }

    struct Required {
        const char* name;
        const char* file;
        std::function<bool(const json&, FieldReader&)> read;
    };
    const Required required[] = {
        {"data/levels", "levels.json",
         [&](const json& d, FieldReader& r) {
             ReadLevels(d, r, content.levels);
             return !content.levels.empty();
         }},
        {"data/bosses", "bosses.json",
         [&](const json& d, FieldReader& r) {
             ReadBosses(d, r, content.bosses);
             return !content.bosses.empty();
         }},
        {"data/towers", "towers.json",
         [&](const json& d, FieldReader& r) {
             ReadTowers(d, r, content.towers);
             return content.FindTower(TowerType::Gun) != nullptr;
         }},
        {"data/doors", "doors.json",
         [&](const json& d, FieldReader& r) {
             ReadDoors(d, r, content.doorConfigs);
             return !content.doorConfigs.empty();
         }},
        {"data/computers", "computers.json",
         [&](const json& d, FieldReader& r) {
             ReadComputers(d, r, content.computerConfigs);
             return !content.computerConfigs.empty();
         }},
    };
    for (const Required& req : required) {
        auto doc = OpenDocument(resources, req.name, req.file, true);
        if (!doc) {
            complete = false;
            continue;
        }
        FieldReader r(req.file);
        if (!req.read(*doc, r)) {
            spdlog::error("{}: nothing usable was read", req.file);
            complete = false;
        }
    }

    std::set<std::string> mapNames;
    for (const LevelConfig& level : content.levels) mapNames.insert(level.map);
    for (const std::string& name : mapNames) {
        const std::string file = "maps/" + name + ".json";
        auto doc = OpenDocument(resources, "maps/" + name, file, true);
        if (!doc) {
            complete = false;
            continue;
        }
        FieldReader r(file);
        if (auto map = ReadMap(*doc, r, name)) {
            content.maps.emplace(name, std::move(*map));
        } else {
            spdlog::error("{}: the building is left out", file);
            complete = false;
        }
    }
    if (!complete) return std::nullopt;
    return content;
}

std::vector<std::string> LevelContent::Validate() const {
    std::vector<std::string> problems;
    auto add = [&problems](std::string text) { problems.push_back(std::move(text)); };

    if (levels.empty()) add("no nights");
    if (doorConfigs.empty()) add("doors: no levels");
    if (computerConfigs.empty()) add("computers: no levels");
    const TowerTemplate* gun = FindTower(TowerType::Gun);
    if (!gun) add("towers: no Gun template");
    const int gunLimit = gun ? gun->amountLimit : 1;

    for (size_t i = 0; i < computerConfigs.size(); ++i) {
        const ComputerConfig& c = computerConfigs[i];
        if (c.require &&
            (c.levelRequire < 1 || c.levelRequire > static_cast<int>(doorConfigs.size())))
            add(fmt::format("computers[{}].levelRequire: door level {} does not exist", i,
                            c.levelRequire));
    }
    for (const auto& [key, boss] : bosses)
        if (boss.configs.empty()) add(fmt::format("boss '{}': no levels", key));

    const size_t skins = SkinManager::instance().skins().size();
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelConfig& level = levels[i];
        const std::string night = fmt::format("night {}", i + 1);
        if (level.time <= 0.0f) add(night + ": survival time must be above 0");
        for (const std::string& key : level.bosses)
            if (!FindBoss(key)) add(fmt::format("{}: boss '{}' is unknown", night, key));
        const MapTemplate* map = FindMap(level.map);
        if (!map) {
            add(fmt::format("{}: map '{}' is unknown", night, level.map));
            continue;
        }
        if (!level.bosses.empty() && map->stations.empty())
            add(fmt::format("{}: map '{}' has bosses but no recovery station", night, level.map));
        if (skins < map->botStarts.size() + 1)
            add(fmt::format("{}: {} skins for {} characters", night, skins,
                            map->botStarts.size() + 1));
    }
    for (const auto& [name, map] : maps) {
        // The first-night tutorial leaves room 0 to the player: one room more than bots.
        if (map.rooms.size() < map.botStarts.size() + 1)
            add(fmt::format("map '{}': {} rooms for {} bots and the player", name, map.rooms.size(),
                            map.botStarts.size()));
        for (const RoomTemplate& room : map.rooms) {
            const size_t needed = std::max<size_t>(10, static_cast<size_t>(gunLimit));
            if (room.cells.size() < needed)
                add(fmt::format("map '{}' room '{}': {} cells, needs {}", name, room.name,
                                room.cells.size(), needed));
        }
    }
    for (const std::string& p : problems) spdlog::warn("content: {}", p);
    return problems;
}

}  // namespace game
