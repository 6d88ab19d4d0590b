#pragma once

#include "engine/core/Component.h"
#include "game/events/GameEvents.h"

namespace game {

/// Answers the door repair offer while the level has no repair panel (headless runs): the
/// player's broken door pauses the night (time scale 0) and this decides on the next frame as
/// the panel's buttons would. With at least 30 gems it pays and repairs (the door rises one
/// level, refills and is shielded for 10 s); otherwise it closes the offer and the door breaks.
/// Either way the night resumes and every boss may pick its door target afresh.
class RepairOfferStandIn : public engine::Component {
public:
    static constexpr int kGemPrice = 30;
    static constexpr float kProtectSeconds = 10.0f;

    /// Whether gems may be spent on a repair (false: always close the offer).
    bool payWithGems = true;

    int offers() const { return offers_; }
    int repairs() const { return repairs_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StaticBus_DoorRepair(const game::EventDoorRepair& e);
    void Repair();
    void Close();

    bool pending_ = false;
    int offers_ = 0;
    int repairs_ = 0;
};

}  // namespace game
