#pragma once

#include <memory>

#include "game/data/BDataBlock.h"
#include "game/data/BValue.h"

namespace game {

/// Sound settings: the two volumes (1.0 on, 0.0 off; the settings switches write only these two)
/// and whether haptics are on.
/// Stored in "Game.DataSettings"; every accessor reaches the live record.
class DataSettings : public BDataBlock<DataSettings> {
public:
    static constexpr const char* kFullTypeName = "Game.DataSettings";

    static BValue<float>& soundVolume();
    static BValue<float>& musicVolume();
    static BValue<bool>& vibration();

protected:
    void Init() override;

private:
    friend class BDataBlock<DataSettings>;
    static constexpr BRange<float> kVolumeRange{0.0f, 1.0f};
    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit) {
        visit("_soundVolume", self._soundVolume, 1.0f, kVolumeRange);
        visit("_musicVolume", self._musicVolume, 1.0f, kVolumeRange);
        visit("_vibration", self._vibration, true);
    }

    std::shared_ptr<BValue<float>> _soundVolume;
    std::shared_ptr<BValue<float>> _musicVolume;
    std::shared_ptr<BValue<bool>> _vibration;
};

}  // namespace game
