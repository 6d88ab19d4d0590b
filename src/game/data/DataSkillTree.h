#pragma once

#include <optional>
#include <string_view>

#include "game/data/BDataBlock.h"
#include "game/data/BDataSerializer.h"

namespace game {

/// Bought skills: key "{night}_{slot}" (night number from 1, slot index from 0 within that
/// night's row), true once bought. Stored in "Game.DataSkillTree".
class DataSkillTree : public BDataBlock<DataSkillTree> {
public:
    static constexpr const char* kFullTypeName = "Game.DataSkillTree";

    /// The stored flags; callers mark a bought skill with `datas()[key] = true`.
    static BDictionary& datas();
    /// The flag of `item`; an unknown key is added as false (and stored with the next save).
    static bool Get(std::string_view item);

protected:
    void Init() override;

private:
    friend class BDataBlock<DataSkillTree>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_datas", self._datas, BDictionary{});
    }

    std::optional<BDictionary> _datas;
};

}  // namespace game
