#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// The two advert switches: `adInterSkip` turns interstitial adverts off (the ads facade follows
/// it); `adRewardSkip` is a stored switch only the debug toggles show and flip.
/// Stored in "Game.DataMaster"; every accessor reaches the live record.
class DataMaster : public BDataBlock<DataMaster> {
public:
    static constexpr const char* kFullTypeName = "Game.DataMaster";

    static bool adRewardSkip();
    static void SetAdRewardSkip(bool value);
    static BValue<bool>& adInterSkip();

protected:
    void Init() override;

private:
    friend class BDataBlock<DataMaster>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_adRewardSkip", self._adRewardSkip, false);
        visit("_adInterSkip", self._adInterSkip, false);
    }

    std::shared_ptr<BValue<bool>> _adRewardSkip;
    std::shared_ptr<BValue<bool>> _adInterSkip;
};

}  // namespace game
