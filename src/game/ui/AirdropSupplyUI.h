#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameEvents.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class UIButtonAdReward;

/// The supply panel, opened by a tap on a supply crate (EventAirdropSupplyOpen). The offer
/// panel hands out a random reward: for free for the level's first crate, otherwise for a
/// rewarded advert or 15 gems. The reward panel then shows what came out; only its collect
/// button grants it. Opening closes every other level panel (it posts EventUpgradeClose), and
/// EventUpgradeClose closes it.
///
/// Rewards by id: 0 = +200 gold, 1 = +200 energy, 2 = a gun built in the first empty cell of
/// the player's room, 3 = +2000 gold and +128 energy (the first crate while the first-night
/// lessons run; collecting it moves the lessons on to the door).
class AirdropSupplyUI : public engine::Component {
public:
    static constexpr int kGemPrice = 15;
    static constexpr const char* kNotEnoughGems = "宝石不足";

    enum RewardId : int { kGold = 0, kEnergy = 1, kGun = 2, kTutorialPack = 3 };
    static constexpr int kRewardCount = 4;
    static constexpr int kGoldAmount = 200;
    static constexpr int kEnergyAmount = 200;
    static constexpr int kTutorialGold = 2000;
    static constexpr int kTutorialEnergy = 128;

    engine::Handle<engine::GameObject> _panelAirdrop;  // the offer
    engine::Handle<engine::GameObject> _panelGet;      // the reward
    engine::Handle<engine::GameObject> _handTut;       // points at the free button in the lesson
    engine::Handle<engine::Button> _getFreeBtn;
    engine::Handle<UIButtonAdReward> _getRewardBtn;
    engine::Handle<engine::Button> _getGemBtn;
    engine::Handle<engine::Button> _getBtn;  // collect
    engine::Handle<engine::Button> _closeBtn;
    /// One display per reward id, in id order.
    std::vector<engine::Handle<engine::GameObject>> items;

    /// Makes the panel (both parts hidden) under `canvas`, on an object "AirdropSupplyUI".
    static AirdropSupplyUI& Create(engine::GameObject& canvas);

    bool offerShown() const;
    bool rewardShown() const;
    bool isOpen() const { return offerShown() || rewardShown(); }
    bool firstOpen() const { return _firstOpen; }
    /// The reward drawn for the open crate (meaningful while the reward panel shows).
    int idItem() const { return _idItem; }

    void BtnGetFree_OnClick();
    void BtnGem_Onclick();
    /// The advert button's outcome: true shows the reward, false leaves the offer open.
    void OnReward(bool rewarded);
    void BtnGet_OnClick();
    void BtnClose_OnClick();

    /// A later crate's reward for a draw `r` of 0-99: 0-80 gold; 81-90 energy and 91-99 the
    /// gun when a gun may be offered, else 81-99 energy.
    static int RewardForDraw(int r, bool gunOffered);
    /// Whether a crate may hold a gun: the player has a room with fewer guns than the player
    /// may build there (the gun's amountLimit raised by the WeaponMaximumNumber skill).
    static bool GunOffered();

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _firstOpen = false;
    int _idItem = kGold;

    void StaticBus_AirdropSupplyOpen(const game::EventAirdropSupplyOpen& e);
    void StaticBus_UpgradeClose(const game::EventUpgradeClose& e);
    void ShowReward();
    int ChooseReward() const;
    void Collect();
    void Hide();
};

}  // namespace game
