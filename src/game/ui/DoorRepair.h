#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class UIButtonAdReward;

/// The repair offer, shown when the player's door breaks (at most three times a night). The door
/// pauses the night (time scale 0) as it posts EventDoorRepair; the offer closes every other
/// panel and waits. Accepting (30 gems or a rewarded advert) raises the door one level, which
/// refills it, and shields it for 10 s; closing destroys the door. Either way the night resumes
/// (time scale 1) and every boss forgets that the door was broken.
class DoorRepair : public engine::Component {
public:
    static constexpr int kGemPrice = 30;
    static constexpr float kProtectSeconds = 10.0f;
    static constexpr const char* kNotEnoughGems = "宝石不足";

    engine::Handle<engine::GameObject> _root;
    engine::Handle<UIButtonAdReward> _rewardBtn;
    engine::Handle<engine::Button> _gemBtn;
    engine::Handle<engine::Button> _closeBtn;

    static DoorRepair& Create(engine::GameObject& canvas);

    bool isOpen() const;
    void BtnGem_Onclick();
    void OnReward(bool rewarded);
    void BtnClose_OnClick();

    /// Dump: whether the offer is open and the player's gem stock that pays for a repair.
    bool Inspect(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_DoorRepair(const game::EventDoorRepair& e);
    void Repair();

    engine::Handle<engine::GameObject> avatar_;  // holds the picture of the door
};

}  // namespace game
