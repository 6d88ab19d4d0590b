/*
 * Keeps skin ownership and the worn skin in step with a catalogue that may load after the record.
 * Init either keeps stored entries or seeds from the catalogue, and datas and skinSelect call Heal
 * first, so a record created too early is completed on a later access. ToJson drops empty fields,
 * which would otherwise be stored as if they were real.
 */
#include "game/data/DataSkin.h"

#include <spdlog/spdlog.h>

#include "game/data/SkinManager.h"

namespace game {
namespace {

// Null while the catalogue is empty, which the callers treat as not loaded yet.
const std::string* StartingSkin() {
    const auto& skins = SkinManager::instance().skins();
    return skins.empty() ? nullptr : &skins.front().nameSkin;
}

}  // namespace

BDictionary& DataSkin::datas() {
    DataSkin& self = instance();
    self.Heal();
    return *self._datas;
}

bool DataSkin::Get(std::string_view item) {
    BDictionary& map = datas();
    auto it = map.find(item);
    if (it == map.end()) it = map.emplace(std::string(item), false).first;
    return it->second;
}

BValue<std::string>& DataSkin::skinSelect() {
    DataSkin& self = instance();
    self.Heal();
    return *self._skinSelect;
}

void DataSkin::Init() {
    BDataBlock::Init();
    if (_datas && !_datas->empty()) {
        // From a file: entries and worn skin stay as stored. A file lacking the worn skin gets
        // the starting skin, like any other missing field.
        WearStartingSkinIfNone();
        return;
    }
    if (!StartingSkin())
        spdlog::error(
            "DataSkin: touched before the skin catalogue was loaded; skins are not "
            "stored until it is");
    Seed();
}

void DataSkin::Seed() {
    if (!_datas) _datas.emplace();
    // Flags already present are left alone, so seeding adds missing skins without taking an owned
    // one away.
    for (const SkinConfig& skin : SkinManager::instance().skins())
        _datas->try_emplace(skin.nameSkin, false);
    WearStartingSkinIfNone();
    if (const std::string* first = StartingSkin()) (*_datas)[*first] = true;
}

void DataSkin::WearStartingSkinIfNone() {
    const std::string* first = StartingSkin();
    const std::string name = first ? *first : std::string{};
    if (!_skinSelect)
        _skinSelect = std::make_shared<BValue<std::string>>(name);
    else if (_skinSelect->value().empty())
        _skinSelect->SetValue(name);
}

void DataSkin::Heal() {
    if (!StartingSkin()) return;
    if (_datas->empty())
        Seed();
    else if (_skinSelect->value().empty())
        WearStartingSkinIfNone();
}

nlohmann::json DataSkin::ToJson() const {
    nlohmann::json out = BDataBlock::ToJson();
    // Without a catalogue nothing real is held; leave the fields out so the next run seeds them.
    if (!_datas || _datas->empty()) out.erase("_datas");
    if (!_skinSelect || _skinSelect->value().empty()) out.erase("_skinSelect");
    return out;
}

void DataSkin::ResetToDefaults() {
    _datas.reset();
    const std::string* first = StartingSkin();
    // Written before Seed, which would keep the skin already worn; SetValue keeps the same object
    // and its subscribers.
    if (_skinSelect) _skinSelect->SetValue(first ? *first : std::string{});
    Seed();
}

}  // namespace game
