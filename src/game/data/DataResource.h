#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// The two meta currencies. Gems are earned at the end of each night and from daily gifts and
/// spent on skins, skills, boosters, supply crates and door repairs; tickets come only from daily
/// gifts and are spent only in the skin shop.
/// Stored in "Game.DataResource"; every accessor reaches the live record.
class DataResource : public BDataBlock<DataResource> {
public:
    static constexpr const char* kFullTypeName = "Game.DataResource";

    static BValue<int>& gem();
    static void SetGem(std::shared_ptr<BValue<int>> replacement);
    static BValue<int>& ticket();
    static void SetTicket(std::shared_ptr<BValue<int>> replacement);

protected:
    void Init() override;

private:
    friend class BDataBlock<DataResource>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_gem", self._gem, 0, kCountRange);
        visit("_ticket", self._ticket, 0, kCountRange);
    }

    std::shared_ptr<BValue<int>> _gem;
    std::shared_ptr<BValue<int>> _ticket;
};

}  // namespace game
