/*
 * Turns the JSON files under data/ and maps/ into the content the nights are played with, and
 * checks that the parts fit together. LevelContent::Load opens each document, and the Read
 * functions walk it with two helpers: FieldReader checks and logs single values by path,
 * ObjectFields gathers the verdict on one object. A malformed list entry is dropped on its own,
 * but a map is taken whole or not at all. Nights must be read before maps, because their entries
 * name the map files to open. Validate then looks across the files and only reports.
 */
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

constexpr bool kRequired = true;  // for the readers' `required` argument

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
        // A wrong container is reported even for an optional member, since it means the
        // surrounding structure is off and not that a field was left out.
        if (!obj.is_object()) {
            Problem(where, "expected an object");
            return nullptr;
        }
        const auto it = obj.find(key);
        // An explicit null counts as missing: optional fields keep their default and required ones
        // are reported.
        if (it == obj.end() || it->is_null()) {
            if (required) Problem(Path(where, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    // Member `key` into `out`, checked by the type of `out`: a number (float), a whole number
    // (int, int64_t), true or false, a text (a required one must not be empty), [x, y] (Vec2) or
    // an area. `out` keeps its value when the member is missing; false when a required member
    // is missing or a member is malformed.

    bool Read(const json& obj, const std::string& where, const char* key, float& out,
              bool required) {
        return Typed(obj, where, key, out, required, IsFiniteNumber, "expected a number");
    }
    bool Read(const json& obj, const std::string& where, const char* key, int& out, bool required) {
        return Typed(obj, where, key, out, required, IsWholeNumber, "expected a whole number");
    }
    bool Read(const json& obj, const std::string& where, const char* key, int64_t& out,
              bool required) {
        return Typed(obj, where, key, out, required, IsWholeNumber, "expected a whole number");
    }
    bool Read(const json& obj, const std::string& where, const char* key, bool& out,
              bool required) {
        return Typed(obj, where, key, out, required, IsFlag, "expected true or false");
    }
    bool Read(const json& obj, const std::string& where, const char* key, std::string& out,
              bool required) {
        // The type check writes `out` before the emptiness check, so a refused required text
        // leaves `out` empty. An optional text may be empty.
        if (!Typed(obj, where, key, out, required, IsText, "expected a text")) return false;
        if (required && out.empty()) {
            Problem(Path(where, key), "must not be empty");
            return false;
        }
        return true;
    }
    bool Read(const json& obj, const std::string& where, const char* key, engine::Vec2& out,
              bool required) {
        const json* v = Member(obj, where, key, required);
        // A missing optional member is a success and `out` stays as it was; PointValue judges one
        // that is present.
        return v ? PointValue(*v, Path(where, key), out) : !required;
    }
    bool Read(const json& obj, const std::string& where, const char* key, MapArea& out,
              bool required) {
        const json* v = Member(obj, where, key, required);
        return v ? AreaValue(*v, Path(where, key), out) : !required;
    }

    bool PointValue(const json& v, const std::string& where, engine::Vec2& out) {
        // The size is tested before the elements are, so a list of one number is refused without
        // reading past its end.
        if (!v.is_array() || v.size() != 2 || !IsFiniteNumber(v[0]) || !IsFiniteNumber(v[1])) {
            Problem(where, "expected [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }

    bool AreaValue(const json& v, const std::string& where, MapArea& out) {
        // Read into a local first, so `out` is replaced only by a complete, valid area and never
        // by half of one.
        MapArea area;
        // Stops at the first bad part: a malformed centre is reported without looking at the size.
        if (!Read(v, where, "center", area.center, kRequired) ||
            !Read(v, where, "size", area.size, kRequired))
            return false;
        // Zero is refused as well as negative values, so a size of [4, 0] fails.
        if (area.size.x <= 0.0f || area.size.y <= 0.0f) {
            Problem(where + ".size", "width and height must be above 0");
            return false;
        }
        out = area;
        return true;
    }

    /// The array member `key` (required); null after logging when it is missing or not a list.
    const json* List(const json& obj, const std::string& where, const char* key) {
        const json* v = Member(obj, where, key, kRequired);
        if (!v) return nullptr;
        if (!v->is_array()) {
            Problem(Path(where, key), "expected a list");
            return nullptr;
        }
        return v;
    }

    /// Calls `item(entry, path)` for every entry of the list member `key` (required), with the
    /// entry's path ("rooms[1].cells[3]"). False when the list is missing or not a list, or when
    /// the call for any entry returned false.
    template <typename Item>
    bool Each(const json& obj, const std::string& where, const char* key, Item item) {
        // An empty list is still a list: no entry is visited and the result is true. Callers that
        // need at least one entry check that themselves.
        const json* list = List(obj, where, key);
        if (!list) return false;
        bool ok = true;
        for (size_t i = 0; i < list->size(); ++i)
            ok = item((*list)[i], Path(where, Index(key, i).c_str())) && ok;
        return ok;
    }

    /// Every entry of the list member `key` read by `value` (PointValue, AreaValue) and appended
    /// to `out`; the malformed ones are left out. False as Each.
    template <typename T>
    bool Values(const json& obj, const std::string& where, const char* key, std::vector<T>& out,
                bool (FieldReader::*value)(const json&, const std::string&, T&)) {
        // The member pointer selects the reader, and its last parameter has to match the element
        // type of `out`: AreaValue for areas, PointValue for points. Good entries keep their
        // order, but those after a dropped one move up.
        return Each(obj, where, key, [&](const json& entry, const std::string& at) {
            T v;
            if (!(this->*value)(entry, at, v)) return false;
            out.push_back(v);
            return true;
        });
    }

    // Joins a parent path and a key: "rooms[1]" and "cells[3]" give "rooms[1].cells[3]". At the
    // top of a document `where` is empty and the key stands alone, without a leading dot.
    static std::string Path(const std::string& where, const char* key) {
        return where.empty() ? std::string(key) : where + "." + key;
    }
    static std::string Index(const char* key, size_t i) { return fmt::format("{}[{}]", key, i); }

private:
    static bool IsFiniteNumber(const json& v) {
        // The type is tested first because get<double> throws on a value that is not a number or a
        // flag.
        return v.is_number() && std::isfinite(v.get<double>());
    }
    // Goes by how the number is written: 3 is accepted, 3.0 is a floating-point value to the JSON
    // library and is refused.
    static bool IsWholeNumber(const json& v) { return v.is_number_integer(); }
    static bool IsFlag(const json& v) { return v.is_boolean(); }
    static bool IsText(const json& v) { return v.is_string(); }

    /// The member `key` when `fits` accepts it; `expected` names what was wanted.
    template <typename T>
    bool Typed(const json& obj, const std::string& where, const char* key, T& out, bool required,
               bool (*fits)(const json&), const char* expected) {
        const json* v = Member(obj, where, key, required);
        if (!v) return !required;
        if (!fits(*v)) {
            Problem(Path(where, key), expected);
            return false;
        }
        out = v->get<T>();
        return true;
    }

    std::string file_;
    int problems_ = 0;
};

/// The fields of one object of a content file (at path `where`), read and checked through the
/// file's FieldReader. `ok` stays true while every read and check was good; every field is read
/// even after a problem, so one pass logs them all. Optional unless `required` says otherwise.
class ObjectFields {
public:
    // Keeps references to the reader and the JSON object, so it must not outlive either; the Read
    // functions use it as a local while the document is open.
    ObjectFields(FieldReader& r, const json& obj, std::string where)
        : r_(r), obj_(obj), where_(std::move(where)) {}

    /// See FieldReader::Read.
    template <typename T>
    void Read(const char* key, T& out, bool required = false) {
        Keep(r_.Read(obj_, where_, key, out, required));
    }
    /// See FieldReader::Each (the list is required).
    template <typename Item>
    void Each(const char* key, Item item) {
        Keep(r_.Each(obj_, where_, key, item));
    }
    /// See FieldReader::Values (the list is required).
    template <typename T>
    void Values(const char* key, std::vector<T>& out,
                bool (FieldReader::*value)(const json&, const std::string&, T&)) {
        Keep(r_.Values(obj_, where_, key, out, value));
    }
    /// A rule over fields already read: while the object is still good and `fine` is false,
    /// logs `what` against field `key` and marks the object bad.
    void Check(bool fine, const char* key, const std::string& what) {
        // Silent once the object is bad, which avoids follow-on messages: a boss level without hp
        // logs "missing" and not also "must be above 0". Checks therefore belong after the reads
        // they depend on, and of several failing checks only the first is logged.
        if (!ok_ || fine) return;
        r_.Problem(FieldReader::Path(where_, key), what);
        ok_ = false;
    }

    bool ok() const { return ok_; }

private:
    // One failure sticks: a later good read cannot turn the verdict back to true.
    void Keep(bool good) { ok_ = good && ok_; }

    FieldReader& r_;
    const json& obj_;
    std::string where_;
    bool ok_ = true;
};

/// Opens data/<name>: the parsed document after its version check, or nullopt (logged).
std::optional<json> OpenDocument(const engine::Resources& resources, const std::string& name,
                                 const std::string& file, bool required) {
    const auto located = resources.Locate(name);
    // Absence is told apart from a file that exists but cannot be parsed: a missing optional file
    // is only a warning, while a broken one is an error even when it is optional.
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
    // The version is optional. A document without one is read as it is; one that is not a whole
    // number, or is above kFormatVersion, is refused before any field is looked at.
    if (const auto it = doc->find("version"); it != doc->end()) {
        if (!it->is_number_integer() || it->get<int>() > LevelContent::kFormatVersion) {
            spdlog::error("{}: version: this build reads version {} or older", file,
                          LevelContent::kFormatVersion);
            return std::nullopt;
        }
    }
    return doc;
}

// Load builds the path "maps/<name>" from the map's name, so slashes, dots and spaces are refused
// here, as is an empty name. The lambda takes unsigned char because std::isalnum is undefined for
// negative values, which a plain char can hold for non-ASCII text.
bool IsPlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

// The verdict is not used here: every field is optional, so a malformed one is logged and keeps
// its default while the others still apply. ReadNavigation and ReadCharacters work the same way.
void ReadFactory(const json& doc, FieldReader& r, FactoryConfig& f) {
    ObjectFields fields(r, doc, "");
    fields.Read("speedMove", f.speedMove);
    fields.Read("hpBossLow", f.hpBossLow);
    fields.Read("timeResetDailyGift", f.timeResetDailyGift);
    fields.Read("colorTextEquipment", f.colorTextEquipment);
    fields.Read("sfxButtonClick", f.sfxButtonClick);
}

void ReadNavigation(const json& doc, FieldReader& r, engine::NavMeshSettings& n) {
    ObjectFields mesh(r, doc, "");
    mesh.Read("cellSize", n.cellSize);
    mesh.Read("agentRadius", n.agentRadius);
    // The nested object is optional as a whole; without it the crowd settings keep their defaults.
    if (const json* crowd = r.Member(doc, "", "crowd", false)) {
        ObjectFields fields(r, *crowd, "crowd");
        fields.Read("queryRangeRadii", n.crowd.queryRangeRadii);
        fields.Read("pathOptimizationRangeRadii", n.crowd.pathOptimizationRangeRadii);
        fields.Read("separationWeight", n.crowd.separationWeight);
        fields.Read("avoidanceDivisions", n.crowd.avoidanceDivisions);
        fields.Read("avoidanceRings", n.crowd.avoidanceRings);
        fields.Read("avoidanceDepth", n.crowd.avoidanceDepth);
        fields.Read("avoidanceVelocityBias", n.crowd.avoidanceVelocityBias);
    }
}

void ReadCharacters(const json& doc, FieldReader& r, CharacterStart& c) {
    ObjectFields fields(r, doc, "");
    fields.Read("gold", c.gold);
    fields.Read("energy", c.energy);
}

// Appends the good nights in file order. A dropped entry moves the later ones up, so positions in
// `out` can differ from those in the file, whereas logged paths use the file's own index.
void ReadLevels(const json& doc, FieldReader& r, std::vector<LevelConfig>& out) {
    r.Each(doc, "", "levels", [&](const json& entry, const std::string& where) {
        LevelConfig level;
        ObjectFields f(r, entry, where);
        f.Read("map", level.map, kRequired);
        f.Read("survivor", level.survivor);
        f.Read("time", level.time, kRequired);
        // The list itself is required but may be empty, for a night without bosses. The same key
        // may appear repeatedly, as each entry stands for one boss. Whether a key exists is left
        // to Validate, since bosses.json is read later.
        f.Each("bosses", [&](const json& key, const std::string& at) {
            if (!key.is_string() || key.get<std::string>().empty()) {
                r.Problem(at, "expected a boss key");
                return false;
            }
            level.bosses.push_back(key.get<std::string>());
            return true;
        });
        // Comes last, so a missing map name is reported as missing only and not also as badly
        // spelt.
        f.Check(IsPlainName(level.map), "map", "a map name is letters, digits, '_' and '-' only");
        if (f.ok()) out.push_back(std::move(level));
        return f.ok();
    });
}

// Collects bosses by key. One malformed level drops its whole boss, because levels are found by
// position and a gap would give later ones the wrong strength.
void ReadBosses(const json& doc, FieldReader& r, std::map<std::string, BossTemplate>& out) {
    r.Each(doc, "", "bosses", [&](const json& entry, const std::string& where) {
        BossTemplate boss;
        ObjectFields f(r, entry, where);
        f.Read("key", boss.key, kRequired);
        f.Read("id", boss.id, kRequired);
        f.Read("name", boss.name);
        f.Read("skin", boss.skin);
        f.Read("attackSpeed", boss.attackSpeed);
        f.Each("configs", [&](const json& level, const std::string& at) {
            BossConfig config;
            ObjectFields c(r, level, at);
            c.Read("hp", config.hp, kRequired);
            c.Read("damage", config.damage, kRequired);
            c.Check(config.hp > 0.0f, "hp", "must be above 0");
            boss.configs.push_back(config);  // a bad level leaves the whole boss out
            return c.ok();
        });
        f.Check(!boss.configs.empty(), "configs", "needs at least one level");
        f.Check(boss.attackSpeed > 0.0f, "attackSpeed", "must be above 0");
        // The first boss with a key stays and the later one is refused; emplace alone would drop
        // it without a word.
        f.Check(out.count(boss.key) == 0, "key", fmt::format("'{}' is used twice", boss.key));
        if (f.ok()) out.emplace(boss.key, std::move(boss));
        return f.ok();
    });
}

// Fills one slot per device kind, indexed by the TowerType value. Kinds the file does not mention
// keep an empty slot, which FindTower reports as null.
void ReadTowers(const json& doc, FieldReader& r,
                std::array<std::optional<TowerTemplate>, kTowerTypeCount>& out) {
    r.Each(doc, "", "towers", [&](const json& entry, const std::string& where) {
        TowerTemplate tower;
        ObjectFields f(r, entry, where);
        std::string typeName;
        f.Read("type", typeName, kRequired);
        const auto type = ParseTowerType(typeName);
        // An unknown kind leaves tower.type at its default. The slot looked up below is then the
        // wrong one, but it is never written because the entry is already marked bad.
        f.Check(type.has_value(), "type", fmt::format("'{}' is not a device kind", typeName));
        if (type) tower.type = *type;
        f.Read("name", tower.name);
        f.Read("icon", tower.icon);
        f.Read("amountLimit", tower.amountLimit);
        f.Read("attackSpeed", tower.attackSpeed);
        f.Read("boneName", tower.boneName);
        f.Read("timeCoolDown", tower.timeCoolDown);
        f.Read("timeActive", tower.timeActive);
        f.Read("timeShock", tower.timeShock);
        f.Read("timeTrap", tower.timeTrap);
        f.Read("percentHP", tower.percentHP);
        f.Each("levels", [&](const json& level, const std::string& at) {
            if (!level.is_object()) {
                r.Problem(at, "expected an object");
                return false;
            }
            // Levels stay raw JSON: only their being objects is checked here, so a wrong field
            // inside one is not reported by this pass.
            tower.levels.push_back(level);
            return true;
        });
        f.Check(!tower.levels.empty(), "levels", "needs at least one level");
        f.Check(tower.amountLimit >= 1, "amountLimit", "must be 1 or more");
        auto& slot = out[static_cast<size_t>(tower.type)];
        // Runs after the other checks, so a malformed second template is reported for its own
        // fault. The first good template of a kind keeps the slot.
        f.Check(!slot, "type", fmt::format("a second template of {}", typeName));
        if (f.ok()) slot = std::move(tower);
        return f.ok();
    });
}

/// The look and price every door and computer level has.
template <typename Level>
void ReadLookAndPrice(ObjectFields& f, Level& level) {
    f.Read("avatar", level.avatar);
    f.Read("skin", level.skin, kRequired);
    f.Read("goldPrice", level.goldPrice, kRequired);
    f.Read("energyPrice", level.energyPrice, kRequired);
}

// Door levels follow file order, and computers refer to them by number, so a dropped entry
// renumbers all the doors after it.
void ReadDoors(const json& doc, FieldReader& r, std::vector<DoorConfig>& out) {
    r.Each(doc, "", "doors", [&](const json& entry, const std::string& where) {
        DoorConfig door;
        ObjectFields f(r, entry, where);
        ReadLookAndPrice(f, door);
        f.Read("hp", door.hp, kRequired);
        f.Read("hpRegen", door.hpRegen, kRequired);
        f.Check(door.hp > 0.0f, "hp", "must be above 0");
        if (f.ok()) out.push_back(std::move(door));
        return f.ok();
    });
}

// Reads the computer levels in file order. `require` and `levelRequire` are optional and are not
// compared with the doors here; Validate does that once both lists are known.
void ReadComputers(const json& doc, FieldReader& r, std::vector<ComputerConfig>& out) {
    r.Each(doc, "", "computers", [&](const json& entry, const std::string& where) {
        ComputerConfig computer;
        ObjectFields f(r, entry, where);
        ReadLookAndPrice(f, computer);
        f.Read("gold", computer.gold, kRequired);
        f.Read("require", computer.require);
        f.Read("levelRequire", computer.levelRequire);
        if (f.ok()) out.push_back(std::move(computer));
        return f.ok();
    });
}

// Builds a map from one document; the name comes from the caller, not from the file. Every part is
// read even after a problem, so one pass logs them all, and only then is the map accepted or
// refused.
std::optional<MapTemplate> ReadMap(const json& doc, FieldReader& r, const std::string& name) {
    MapTemplate map;
    map.name = name;
    ObjectFields f(r, doc, "");
    f.Values("floors", map.floors, &FieldReader::AreaValue);
    f.Values("walls", map.walls, &FieldReader::AreaValue);
    // Values treats its list as required, so the presence test is what makes "items" optional.
    // Once the key is there, it must be a proper list.
    if (doc.contains("items")) f.Values("items", map.items, &FieldReader::AreaValue);
    f.Read("playerStart", map.playerStart, kRequired);
    f.Read("posAirdropSupply", map.posAirdropSupply);
    f.Values("botStarts", map.botStarts, &FieldReader::PointValue);
    f.Each("stations", [&](const json& entry, const std::string& where) {
        StationTemplate station;
        ObjectFields s(r, entry, where);
        s.Read("name", station.name, kRequired);
        s.Read("position", station.position, kRequired);
        s.Read("batteries", station.batteries);
        // Both ends are allowed: 0 and 16 pass, -1 and 17 are refused.
        s.Check(station.batteries >= 0 && station.batteries <= 16, "batteries", "must be 0 to 16");
        if (s.ok()) map.stations.push_back(std::move(station));
        return s.ok();
    });
    f.Each("rooms", [&](const json& entry, const std::string& where) {
        RoomTemplate room;
        ObjectFields g(r, entry, where);
        g.Read("name", room.name, kRequired);
        g.Read("reverse", room.reverse);
        g.Read("floor", room.floor, kRequired);
        g.Read("door", room.door, kRequired);
        g.Read("doorSize", room.doorSize);
        g.Read("computer", room.computer, kRequired);
        g.Read("attackSpot", room.attackSpot, kRequired);
        g.Read("inRoom", room.inRoom, kRequired);
        g.Values("cells", room.cells, &FieldReader::PointValue);
        if (g.ok()) map.rooms.push_back(std::move(room));
        // A false return reaches the outer `f` through Each, so one bad room refuses the whole
        // map.
        return g.ok();
    });
    if (!f.ok()) return std::nullopt;  // a half-read building is not playable
    return map;
}

}  // namespace

// The pointer refers into this content and holds as long as the content lives and its maps are
// unchanged. FindBoss and FindTower return pointers of the same kind.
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
    // The bounds test comes before the slot is touched, so a value outside the table gives null; a
    // negative one turns into a huge index and fails the same test.
    return i < towers.size() && towers[i] ? &*towers[i] : nullptr;
}

// Reads the optional files, then the required ones, then the maps the nights name. A failure in a
// required part clears `complete` but does not stop the pass, so one run logs the problems of all
// files. The result is empty unless each required list has something usable and each named map was
// read.
std::optional<LevelContent> LevelContent::Load(const engine::Resources& resources) {
    LevelContent content;
    content.assetsRoot = resources.root();
    bool complete = true;

    if (auto doc = OpenDocument(resources, "data/factory", "factory.json", false)) {
        FieldReader r("factory.json");
        ReadFactory(*doc, r, content.factory);
    }
    if (auto doc = OpenDocument(resources, "data/navigation", "navigation.json", false)) {
        FieldReader r("navigation.json");
        ReadNavigation(*doc, r, content.navigation);
    }
    if (auto doc = OpenDocument(resources, "data/characters", "characters.json", false)) {
        FieldReader r("characters.json");
        ReadCharacters(*doc, r, content.characterStart);
    }

    // One row per required file. `read` fills its part of the content and says whether enough came
    // out of it to play with. The lambdas capture `content` by reference, so the table must stay
    // inside this function.
    struct Required {
        const char* name;
        const char* file;
        std::function<bool(const json&, FieldReader&)> read;
    };
    const Required required[] = {
        {"data/levels", "levels.json",
         [&](const json& d, FieldReader& r) {
             ReadLevels(d, r, content.levels);
             // One usable entry is enough: with 3 nights of which one is malformed, the other two
             // are kept and the load goes on. Bosses, doors and computers follow the same rule.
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
             // Towers are judged by the Gun alone: without its template the load fails, however
             // many other devices were read.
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

    // A set, so a map shared by several nights is read once: nights on "a", "b", "a" open two
    // files. If no night could be read the set is empty, and `complete` is already false.
    std::set<std::string> mapNames;
    for (const LevelConfig& level : content.levels) mapNames.insert(level.map);
    for (const std::string& name : mapNames) {
        // The path with its extension serves the log messages; the resource itself is asked for
        // without one.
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
    // Decided only here, after all files have had their problems logged. A caller gets complete
    // content or none.
    if (!complete) return std::nullopt;
    return content;
}

// Looks for contradictions between parts that are each well formed. Problems are gathered, logged
// as warnings and returned; nothing is changed or removed, so the caller decides what to do with
// them. An empty result means no check failed.
std::vector<std::string> LevelContent::Validate() const {
    std::vector<std::string> problems;
    auto add = [&problems](std::string text) { problems.push_back(std::move(text)); };

    if (levels.empty()) add("no nights");
    if (doorConfigs.empty()) add("doors: no levels");
    if (computerConfigs.empty()) add("computers: no levels");
    const TowerTemplate* gun = FindTower(TowerType::Gun);
    if (!gun) add("towers: no Gun template");
    // Falls back to 1 without a Gun template, so the cell check below still has a number to work
    // with.
    const int gunLimit = gun ? gun->amountLimit : 1;

    for (size_t i = 0; i < computerConfigs.size(); ++i) {
        const ComputerConfig& c = computerConfigs[i];
        // Door levels are counted from 1: with 5 door entries, 1 to 5 are valid and 0 or 6 is
        // reported. The number is ignored while `require` is false.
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
        // Nights are numbered from 1 in the messages, so levels[0] is "night 1".
        const std::string night = fmt::format("night {}", i + 1);
        if (level.time <= 0.0f) add(night + ": survival time must be above 0");
        for (const std::string& key : level.bosses)
            if (!FindBoss(key)) add(fmt::format("{}: boss '{}' is unknown", night, key));
        const MapTemplate* map = FindMap(level.map);
        if (!map) {
            add(fmt::format("{}: map '{}' is unknown", night, level.map));
            // The remaining checks of this night read the map, so they cannot run without it.
            continue;
        }
        // InitBoss places each boss at a station, so without one no boss would be created.
        if (!level.bosses.empty() && map->stations.empty())
            add(fmt::format("{}: map '{}' has bosses but no recovery station", night, level.map));
        // The player needs a skin besides the bots: 5 bot starts need 6. With fewer,
        // Gameplay::OnStart gives up on the set-up.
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
            // At least 10 cells, or as many as the Gun's limit when that is higher: a limit of 4
            // still asks for 10, a limit of 12 asks for 12. The explicit size_t lets std::max
            // compare two values of the same type.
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
