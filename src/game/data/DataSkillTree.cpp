/*
 * Reads bought-skill flags straight from the live record's map.
 */
#include "game/data/DataSkillTree.h"

#include <string>

namespace game {

BDictionary& DataSkillTree::datas() {
    return *instance()._datas;
}

bool DataSkillTree::Get(std::string_view item) {
    BDictionary& map = datas();
    // The map's std::less<> lets find take the view directly, so a string is built just for an
    // insert.
    auto it = map.find(item);
    if (it == map.end()) it = map.emplace(std::string(item), false).first;
    return it->second;
}

void DataSkillTree::Init() {
    BDataBlock::Init();
    FillDefaults();
}

}  // namespace game
