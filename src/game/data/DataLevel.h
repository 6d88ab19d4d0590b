#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// How far the player has come: `level` is the 0-based index of the furthest night that may be
/// played (night n, counted from 1, is open when level + 1 >= n).
/// Stored in "Game.DataLevel"; every accessor reaches the live record.
class DataLevel : public BDataBlock<DataLevel> {
public:
    static constexpr const char* kFullTypeName = "Game.DataLevel";

    static BValue<int>& level();
    static void SetLevel(std::shared_ptr<BValue<int>> replacement);

protected:
    void Init() override;

private:
    friend class BDataBlock<DataLevel>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_level", self._level, 0, kCountRange);
    }

    std::shared_ptr<BValue<int>> _level;
};

}  // namespace game
