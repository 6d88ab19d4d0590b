#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/BDataBlock.h"
#include "game/data/BDataSerializer.h"
#include "game/data/BValue.h"

namespace game {

/// The skins the player owns (`datas`: nameSkin → owned) and the one worn (`skinSelect`, always a
/// skin's nameSkin). Stored in "Game.DataSkin".
///
/// On a first run every catalogue skin (SkinManager) is entered as not owned except the first,
/// which is owned and worn. A record loaded from a file keeps its entries and its worn skin even
/// if that skin is no longer first; skins added to the catalogue later are entered (as not owned)
/// the first time anyone asks `Get` about them. The catalogue must be loaded before the first
/// touch; if it is not, the record holds nothing storable (logged) and seeds itself as soon as a
/// catalogue is there.
class DataSkin : public BDataBlock<DataSkin> {
public:
    static constexpr const char* kFullTypeName = "Game.DataSkin";

    /// The ownership flags; buying marks a skin with `datas()[nameSkin] = true`.
    static BDictionary& datas();
    /// Whether the player owns `item`; an unknown key is added as not owned.
    static bool Get(std::string_view item);
    static BValue<std::string>& skinSelect();

    nlohmann::json ToJson() const override;
    void ResetToDefaults() override;

protected:
    void Init() override;

private:
    friend class BDataBlock<DataSkin>;
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_datas", self._datas, BDictionary{});
        visit("_skinSelect", self._skinSelect, std::string{});
    }

    /// First-run contents from the catalogue, keeping a worn skin already set.
    void Seed();
    /// Seeds or fills the worn skin when an earlier touch found no catalogue.
    void Heal();
    void WearStartingSkinIfNone();

    std::optional<BDictionary> _datas;
    std::shared_ptr<BValue<std::string>> _skinSelect;
};

}  // namespace game
