/*
 * Builds the night's row of booster buttons and reveals it when the event arrives. Create makes
 * the canvas, the root and content objects and the button template; SetUp then fills the row once,
 * called from Start or from the event handler, whichever comes first. The handler shows the root
 * and starts the scale animation. Buttons are held as handles, so the lookup, the reveal and
 * Inspect skip those that no longer exist.
 */
#include "game/devices/BoosterGameplay.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "framework/events/StaticBus.h"
#include "game/devices/BoosterManager.h"
#include "game/devices/BoosterUI.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vec2;

constexpr Color kPlate = Color::FromRgb(0x1E2838, 0.92f);
constexpr Color kRim = Color::FromRgb(0x4FE0C8);
// Partly transparent, so the icon stays visible under the cover.
constexpr Color kCover = Color::FromRgb(0x05080E, 0.72f);
constexpr Color kStock = Color::FromRgb(0xFFC83D);
constexpr Color kInk = Color::FromRgb(0x14202E);
constexpr Color kText = Color::FromRgb(0xF4F7FB);

engine::Image& Picture(GameObject& parent, const char* name, Vec2 position, Vec2 size, Color color,
                       float radius) {
    GameObject& object = UIFactory::CreateImage(parent, name, position, size, color);
    auto* image = object.GetComponent<engine::Image>();
    // These layers lie over the button object and must not catch presses meant for it.
    image->SetRaycastTarget(false);
    image->SetCornerRadius(radius);
    return *image;
}

}  // namespace

BoosterGameplay& BoosterGameplay::Create() {
    GameObject& canvas = UIFactory::CreateCanvas("BoosterBar", kSortingOrder);
    BoosterGameplay& bar = canvas.AddComponent<BoosterGameplay>();
    GameObject& root =
        UIFactory::CreateRect(canvas, "Root", {0.0f, 150.0f}, {720.0f, 170.0f}, {0.5f, 0.0f});
    bar._root = &root;
    bar._content = &UIFactory::CreateRect(root, "Content", {}, {720.0f, 170.0f});
    // SetUp calls this for each button it adds, so replacing it before then changes the look of
    // the row.
    bar._buttonTemplate = [](GameObject& parent) -> BoosterUI& { return CreateButton(parent); };
    return bar;
}

BoosterUI& BoosterGameplay::CreateButton(GameObject& parent) {
    const float size = kButtonSize;
    GameObject& object =
        UIFactory::CreateImage(parent, "Booster", {0.0f, 12.0f}, {size, size}, kRim);
    object.GetComponent<engine::Image>()->SetCornerRadius(26.0f);
    auto& button = object.AddComponent<engine::Button>();
    // The layers are inset from the 112-pixel rim: the plate is 104 wide and leaves a 4-pixel
    // border, the icon is 88.
    Picture(object, "Plate", {}, {size - 8.0f, size - 8.0f}, kPlate, 22.0f);
    engine::Image& icon =
        Picture(object, "Icon", {}, {size - 24.0f, size - 24.0f}, Color::White(), 0.0f);
    engine::Image& fill = Picture(object, "Fill", {}, {size - 8.0f, size - 8.0f}, kCover, 0.0f);
    fill.SetFillMethod(engine::FillMethod::Vertical);
    fill.SetFillOrigin(0);
    // At 0 the cover hides nothing.
    fill.SetFillAmount(0.0f);
    engine::Image& plate =
        Picture(object, "AmountBg", {size * 0.36f, -size * 0.36f}, {44.0f, 44.0f}, kStock, 22.0f);
    GameObject& amount =
        UIFactory::CreateText(plate.gameObject(), "Amount", "0", 26, {}, {44.0f, 44.0f}, kInk);
    // SetUp finds this label by its object name "Name" and shows it only when the config has a
    // name.
    GameObject& label = UIFactory::CreateText(object, "Name", "", 20, {0.0f, -size * 0.5f - 18.0f},
                                              {size + 20.0f, 28.0f}, kText);
    label.SetActive(false);  // named by Init
    BoosterUI& ui = object.AddComponent<BoosterUI>();
    ui._btn = &button;
    ui._icon = &icon;
    ui._fillImg = &fill;
    ui._amountBg = &plate;
    ui._amountTxt = amount.GetComponent<engine::Text>();
    return ui;
}

BoosterGameplay* BoosterGameplay::Current() {
    if (!engine::Engine::HasInstance()) return nullptr;
    // A bar being destroyed is passed over, so a caller does not get one that is about to vanish.
    for (BoosterGameplay* bar : engine::Engine::Get().FindObjectsOfType<BoosterGameplay>())
        if (!bar->gameObject().isDestroying()) return bar;
    return nullptr;
}

BoosterUI* BoosterGameplay::Button(BoosterType type) const {
    for (const auto& handle : buttons_)
        if (BoosterUI* ui = handle.Get(); ui && ui->type() == type) return ui;
    return nullptr;
}

bool BoosterGameplay::rootShown() const {
    const GameObject* root = _root.Get();
    return root && root->activeSelf();
}

void BoosterGameplay::Awake() {
    framework::StaticBus<game::EventBoosterGameplay>::Subscribe(
        this, &BoosterGameplay::StaticBus_BoosterGameplay);
    subscribed_ = true;
}

void BoosterGameplay::OnDestroy() {
    // The flag keeps a bar whose Awake never ran from unsubscribing.
    if (subscribed_)
        framework::StaticBus<game::EventBoosterGameplay>::Unsubscribe(
            this, &BoosterGameplay::StaticBus_BoosterGameplay);
    subscribed_ = false;
}

void BoosterGameplay::Start() {
    SetUp();
}

void BoosterGameplay::SetUp() {
    if (setUp_) return;
    // Set before the early returns, so an absent content object or manager is not tried again
    // later.
    setUp_ = true;
    if (GameObject* root = _root.Get()) root->SetActive(false);
    GameObject* content = _content.Get();
    if (!content) return;
    // Walks a copy of the child list, so that removing children cannot upset the loop.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(content->transform().children()))
        GameObject::Destroy(&child->gameObject());
    buttons_.clear();
    const BoosterManager* manager = BoosterManager::instance();
    if (!manager || !_buttonTemplate) return;
    for (const BoosterConfig& config : manager->boosters) {
        if (BoosterManager::GetAmountBooster(config.type) <= 0) continue;
        if (Button(config.type)) continue;  // a kind listed twice gets one button
        BoosterUI& ui = _buttonTemplate(*content);
        ui.gameObject().SetName("Booster_" + std::string(ToString(config.type)));
        ui.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        ui.Init(config);
        if (engine::Transform* name = ui.transform().Find("Name"); name && !config.name.empty()) {
            if (auto* text = name->gameObject().GetComponent<engine::Text>())
                text->SetText(config.name);
            name->gameObject().SetActive(true);
        }
        buttons_.emplace_back(&ui);
    }
    // A centred row.
    const float first = -kSpacing * 0.5f * static_cast<float>(buttons_.size() - 1);
    // With three buttons `first` is -132, giving x positions of -132, 0 and 132; with two it is
    // -66, giving -66 and 66. With none the loop places nothing.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (auto* rect = buttons_[i]->gameObject().GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({first + kSpacing * static_cast<float>(i), 12.0f});
}

void BoosterGameplay::StaticBus_BoosterGameplay(const game::EventBoosterGameplay&) {
    // If the event comes before Start, this builds the row now, and the later call from Start
    // returns at once and does not hide the root again.
    SetUp();
    if (GameObject* root = _root.Get()) root->SetActive(true);
    IEShowBooster();
}

void BoosterGameplay::IEShowBooster() {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        BoosterUI* ui = buttons_[i].Get();
        if (!ui) continue;
        engine::Transform& transform = ui->transform();
        transform.SetLocalScale({0.0f, 0.0f, 1.0f});
        // Stops a reveal still running from an earlier event, so two tweens do not fight over the
        // scale; it is found through the target set below.
        engine::Tween::Kill(&transform);
        // The delay grows with the list index: the third button starts at 0.2 s and reaches full
        // size at 0.4 s. A vanished button leaves its gap in the timing.
        engine::Tween::Scale(transform, 1.0f, kRevealSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(kRevealGap * static_cast<float>(i))
            .SetTarget(&transform);
    }
}

bool BoosterGameplay::Inspect(nlohmann::json& out) const {
    out["shown"] = rootShown();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& handle : buttons_)
        if (const BoosterUI* ui = handle.Get()) list.push_back(std::string(ToString(ui->type())));
    out["buttons"] = std::move(list);
    return true;
}

}  // namespace game
