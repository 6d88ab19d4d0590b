#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/devices/BoosterType.h"
#include "game/events/GameEvents.h"

namespace engine {
class GameObject;
}

namespace game {

class BoosterUI;

/// The booster bar of a night: one button (BoosterUI) per booster of the list that the player
/// has in stock when the night starts, in list order; hidden until EventBoosterGameplay (play
/// has begun and the player works at a computer), then revealed button by button. Boosters
/// with no stock at the start get no button for the whole night.
///
/// Buttons are named "Booster_<kind>" ("Booster_Lightning"). The bar sits on its own object;
/// `_root` (what hides and shows) and `_content` (the parent of the buttons) are below it, so the
/// bar is found while hidden.
class BoosterGameplay : public engine::Component {
public:
    /// Button pitch of the row, pixels.
    static constexpr float kSpacing = 132.0f;
    static constexpr float kButtonSize = 112.0f;
    static constexpr float kRevealSeconds = 0.2f;
    static constexpr float kRevealGap = 0.1f;
    static constexpr int kSortingOrder = 10;  // over the HUD, under the panels

    engine::Handle<engine::GameObject> _root;
    engine::Handle<engine::GameObject> _content;
    /// The button template: makes one unfilled button under `parent`.
    std::function<BoosterUI&(engine::GameObject& parent)> _buttonTemplate;

    /// Builds the bar on a canvas of its own ("BoosterBar"): a row along the bottom of the
    /// screen, with the look of its buttons as the template.
    static BoosterGameplay& Create();
    /// The bar of the running scene, or null.
    static BoosterGameplay* Current();
    /// One button of the bar's look under `parent` (the default template).
    static BoosterUI& CreateButton(engine::GameObject& parent);

    const std::vector<engine::Handle<BoosterUI>>& buttons() const { return buttons_; }
    /// The button of that booster, or null (none in stock at the start).
    BoosterUI* Button(BoosterType type) const;
    bool rootShown() const;
    bool setUp() const { return setUp_; }

    bool Inspect(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetUp();
    void StaticBus_BoosterGameplay(const game::EventBoosterGameplay& e);
    /// The reveal: every button from scale 0 to 1 with an out-back ease, 0.1 s apart.
    void IEShowBooster();

    std::vector<engine::Handle<BoosterUI>> buttons_;
    bool setUp_ = false;
    bool subscribed_ = false;
};

}  // namespace game
