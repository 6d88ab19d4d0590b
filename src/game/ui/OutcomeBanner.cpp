/*
 * Shows how the night ended once the end-of-game event arrives on the static bus. Awake subscribes
 * and hides the panel; the event handler then reads the win flag, the boss list and the survival
 * clock, fills in title, reason and plate colour, and activates the panel with a scaling drop-in.
 * The panel's own active flag serves as the shown state, which titleText and Inspect both go by.
 */
#include "game/ui/OutcomeBanner.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/events/StaticBus.h"
#include "game/level/Gameplay.h"
#include "game/ui/UIGameplay.h"

namespace game {

namespace {

constexpr engine::Color kWonPlate = engine::Color::FromRgb(0x1F7A4D, 0.94f);
constexpr engine::Color kLostPlate = engine::Color::FromRgb(0x8C2F39, 0.94f);
constexpr float kDropIn = 0.35f;       // seconds, real time (the night may be paused)
constexpr float kTitleRaised = 32.0f;  // pixels above the plate's middle, over the reason

}  // namespace

void OutcomeBanner::Awake() {
    framework::StaticBus<game::EventEndGame>::Subscribe(this, &OutcomeBanner::StaticBus_EndGame);
    subscribed_ = true;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void OutcomeBanner::OnDestroy() {
    // The flag keeps Unsubscribe paired with the Subscribe in Awake, so a banner destroyed before
    // it woke does not touch the bus.
    if (subscribed_)
        framework::StaticBus<game::EventEndGame>::Unsubscribe(this,
                                                              &OutcomeBanner::StaticBus_EndGame);
    subscribed_ = false;
}

bool OutcomeBanner::shown() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeSelf();
}

const std::string& OutcomeBanner::titleText() const {
    // The return type is a reference, so the empty result needs a string that outlives the call.
    static const std::string empty;
    const engine::Text* t = title.Get();
    return t && shown() ? t->text() : empty;
}

void OutcomeBanner::StaticBus_EndGame(const game::EventEndGame&) {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    // Read at the moment of delivery, so isWin has to be set before the event is raised.
    const bool won = Gameplay::isWin;
    const Gameplay* gameplay = Gameplay::Current();
    // Without a running Gameplay this is false instead of counting as an empty boss list. When the
    // last boss falls just as the clock reaches 0, both conditions hold and the bosses are named,
    // as they are tested first.
    const bool bossesDown = gameplay && gameplay->bosses.empty();
    const bool dawn = UIGameplay::hasInstance() && UIGameplay::instance()->timeSurvival() <= 0.0f;
    if (engine::Text* t = title.Get()) t->SetText(won ? kWonTitle : kLostTitle);
    // A night won otherwise (the debug keyboard) gives no reason.
    const char* why = !won ? kCaught : bossesDown ? kBossesDown : dawn ? kSurvived : "";
    if (engine::Text* r = reason.Get()) r->SetText(why);
    // Without a reason the title takes the middle of the plate.
    if (engine::Text* t = title.Get())
        if (auto* rect = t->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({0.0f, *why ? kTitleRaised : 0.0f});
    if (engine::Image* i = plate.Get()) i->SetColor(won ? kWonPlate : kLostPlate);
    p->SetActive(true);
    // Scaling starts at 0.6 on x and y, and OutBack carries it a little past 1 before it settles.
    p->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    engine::Tween::Scale(p->transform(), 1.0f, kDropIn)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

bool OutcomeBanner::Inspect(nlohmann::json& out) const {
    out["shown"] = shown();
    out["title"] = titleText();
    return true;
}

}  // namespace game
