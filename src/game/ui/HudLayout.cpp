/*
 * Builds the HUD's object tree in code: a canvas, a stretched root, the top bar with its read-outs
 * and portraits, the ready countdown, the joystick and the outcome banner. Build runs the helpers
 * in turn; they make widgets through UIFactory and then store pointers to them in the fields of
 * the components that drive them. Gameplay is read only while building, so its player and bots
 * must exist before Build is called. Siblings made later draw over earlier ones, which is why
 * plates and rings come before the text and faces on them.
 */
#include "game/ui/HudLayout.h"

#include <string>
#include <vector>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/level/ActorFactory.h"
#include "game/level/Bot.h"
#include "game/level/CharacterButton.h"
#include "game/level/Gameplay.h"
#include "game/level/Joystick.h"
#include "game/level/Player.h"
#include "game/ui/BossUI.h"
#include "game/ui/CharacterButtonView.h"
#include "game/ui/JoystickView.h"
#include "game/ui/OutcomeBanner.h"
#include "game/ui/PortraitView.h"
#include "game/ui/UIGameplay.h"
#include "game/ui/UITextGoldEnergy.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UIFactory;
using engine::Vec2;

// Anchors are fractions of the parent measured from its bottom-left corner. Positions used with
// them are offsets from that point, so a negative y goes down from the top edge.
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

constexpr Color kBar = Color::FromRgb(0x0C1018, 0.84f);
constexpr Color kPill = Color::FromRgb(0x1E2838);
constexpr Color kText = Color::FromRgb(0xF4F7FB);
constexpr Color kDim = Color::FromRgb(0xAAB6C8);
constexpr Color kGold = Color::FromRgb(0xFFC83D);
constexpr Color kEnergy = Color::FromRgb(0x40C4FF);
constexpr Color kAlarm = Color::FromRgb(0xFF4D4D);
constexpr Color kYou = Color::FromRgb(0x4FE0C8);

constexpr float kPortraitSpacing = 100.0f;
constexpr int kCountersPerRow = 2;

// Turns the raycast target off so a decoration lying over a button or the bar does not take the
// press. A radius of half the side makes a square into a disc, as with the 38 px icon and its
// radius of 19.
engine::Image& Decor(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                     Color color, float radius = 0.0f, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject& object = UIFactory::CreateImage(parent, name, position, size, color, anchor);
    auto* image = object.GetComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetCornerRadius(radius);
    return *image;
}

engine::Text& Label(GameObject& parent, const std::string& name, std::string text, int size,
                    Vec2 position, Vec2 box, Color color, Vec2 anchor = {0.5f, 0.5f},
                    engine::HorizontalAlign align = engine::HorizontalAlign::Center) {
    GameObject& object =
        UIFactory::CreateText(parent, name, std::move(text), size, position, box, color, anchor);
    auto* label = object.GetComponent<engine::Text>();
    label->SetAlignment(align, engine::VerticalAlign::Middle);
    return *label;
}

// `gold` picks the colour and also tells the UITextGoldEnergy component which read-out this is. In
// the row, the icon ends at -88 + 19 = -69 and the text box starts at 26 - 85 = -59, which leaves
// a gap of 10 px.
void ReadOut(GameObject& bar, const char* name, bool gold, float y) {
    const Color color = gold ? kGold : kEnergy;
    GameObject& row = UIFactory::CreateRect(bar, name, {130.0f, y}, {230.0f, 48.0f}, kTopLeft);
    Decor(row, "Icon", {-88.0f, 0.0f}, {38.0f, 38.0f}, color, 19.0f);
    Decor(row, "IconRim", {-88.0f, 0.0f}, {20.0f, 20.0f}, {1.0f, 1.0f, 1.0f, 0.35f}, 10.0f);
    engine::Text& text = Label(row, "Text", "0", 34, {26.0f, 0.0f}, {170.0f, 48.0f}, color,
                               {0.5f, 0.5f}, engine::HorizontalAlign::Left);
    row.AddComponent<UITextGoldEnergy>(gold, &text);
}

/// Places the n-th boss counter of the grid at the top right.
BossUI& MakeCounter(GameObject& content) {
    // Counted before the new counter is created, so it does not count itself. Counters already
    // being destroyed can still be in the child list and must not take up a place.
    int index = 0;
    for (const engine::Transform* child : content.transform().children())
        if (!child->gameObject().isDestroying()) ++index;
    BossUI& counter = BossUI::Create(content, HudLayout::kBossCounterSize);
    // Two counters to a row, filled left to right. The third has index 2, so column 0 and row 1,
    // and lands at (52, -76); the fourth lands at (160, -76).
    const float col = static_cast<float>(index % kCountersPerRow);
    const float row = static_cast<float>(index / kCountersPerRow);
    if (auto* rect = counter.gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(kTopLeft, kTopLeft);
        rect->SetAnchoredPosition({52.0f + col * 108.0f, -24.0f - row * 52.0f});
    }
    return counter;
}

void BuildJoystick(GameObject& root, Gameplay& gameplay) {
    // The lower screen, above the scene's bottom buttons.
    GameObject& area = UIFactory::CreateImage(root, "Joystick", {0.0f, 460.0f}, {720.0f, 640.0f},
                                              Color::Clear(), kBottom);
    // Off from the start because the pad starts hidden: the area covers much of the lower screen
    // and would otherwise hold back presses meant for the world.
    area.GetComponent<engine::Image>()->SetRaycastTarget(false);
    // At rest the pad waits in the lower left corner, off the rooms next to the corridor.
    constexpr Vec2 kRest{-220.0f, -200.0f};
    engine::Image& ring =
        Decor(area, "Base", kRest, {JoystickView::kRadius * 2.0f, JoystickView::kRadius * 2.0f},
              {1.0f, 1.0f, 1.0f, 0.14f}, JoystickView::kRadius);
    engine::Image& knob =
        Decor(area, "Knob", kRest, {96.0f, 96.0f}, {1.0f, 1.0f, 1.0f, 0.55f}, 48.0f);
    engine::Text& hint =
        Label(area, "Hint", "Drag to walk", 26, kRest + Vec2{0.0f, JoystickView::kRadius + 24.0f},
              {240.0f, 40.0f}, kDim);
    // JoystickView starts with shown_ false, so its parts have to start hidden to agree with it.
    ring.gameObject().SetActive(false);
    knob.gameObject().SetActive(false);
    hint.gameObject().SetActive(false);
    auto& view = area.AddComponent<JoystickView>();
    view.base = &ring.gameObject();
    view.knob = &knob.gameObject();
    view.hint = &hint.gameObject();
    view.rest = kRest;
    // The link is taken once, here. With no player yet, the view's joystick handle stays empty.
    if (Player* player = gameplay.player.Get()) view.joystick = player->joystickMove;
}

// The OutcomeBanner component goes on `root` and not on the panel, so switching the panel off
// leaves the component's own object active.
void BuildBanner(GameObject& root) {
    GameObject& panel = UIFactory::CreateRect(root, "Outcome", {0.0f, 140.0f}, {620.0f, 230.0f});
    engine::Image& plate =
        Decor(panel, "Plate", {}, {620.0f, 230.0f}, Color::FromRgb(0x1F7A4D), 34.0f);
    engine::Text& title = Label(panel, "Title", "", 68, {0.0f, 32.0f}, {580.0f, 90.0f}, kText);
    engine::Text& reason = Label(panel, "Reason", "", 30, {0.0f, -58.0f}, {580.0f, 50.0f}, kText);
    auto& banner = root.AddComponent<OutcomeBanner>();
    banner.panel = &panel;
    banner.plate = &plate;
    banner.title = &title;
    banner.reason = &reason;
    panel.SetActive(false);
}

}  // namespace

// Stacks the portrait from the back forward. The alarm ring is 84 px wide, the player's own ring
// 78 and the face 72, so on the player's portrait each ring shows as a rim 3 px wide. The root's
// image is clear, but unlike the Decor parts it is not taken out of raycasts, so it can receive
// the press for the Button.
CharacterButton& HudLayout::CreatePortrait(GameObject& parent, Vec2 position, bool player) {
    GameObject& root = UIFactory::CreateImage(
        parent, player ? "Portrait_You" : "Portrait", position,
        {kPortraitSize + 12.0f, kPortraitSize + 12.0f}, Color::Clear(), kTop);
    root.GetComponent<engine::Image>()->SetCornerRadius((kPortraitSize + 12.0f) * 0.5f);
    engine::Image& ring =
        Decor(root, "AttackRing", {}, {kPortraitSize + 12.0f, kPortraitSize + 12.0f}, kAlarm,
              (kPortraitSize + 12.0f) * 0.5f);
    ring.gameObject().SetActive(false);
    if (player)
        Decor(root, "YouRing", {}, {kPortraitSize + 6.0f, kPortraitSize + 6.0f}, kYou,
              (kPortraitSize + 6.0f) * 0.5f);
    GameObject& face = UIFactory::CreateRect(root, "Face", {}, {kPortraitSize, kPortraitSize});
    GameObject::Create("Skeleton", &face)
        .AddComponent<engine::SkeletonGraphic>(ActorFactory::Skeleton("character"));
    PortraitView& portrait = face.AddComponent<PortraitView>(PortraitView::Kind::Character);
    // Made after the face so that the veil and the cross cover it when the marker is switched on.
    GameObject& dead =
        UIFactory::CreateRect(root, "DeadMarker", {}, {kPortraitSize, kPortraitSize});
    Decor(dead, "Veil", {}, {kPortraitSize, kPortraitSize}, {0.05f, 0.05f, 0.08f, 0.6f},
          kPortraitSize * 0.5f);
    Label(dead, "Cross", "X", 56, {}, {kPortraitSize, kPortraitSize}, kAlarm);
    dead.SetActive(false);
    engine::Text& name =
        Label(root, "Name", "", 22, {0.0f, -(kPortraitSize * 0.5f + 20.0f)}, {110.0f, 28.0f}, kYou);
    name.gameObject().SetActive(false);

    // Has to be on the root before the click listener is added below, which fetches it without a
    // null check.
    root.AddComponent<engine::Button>();
    CharacterButton& button = root.AddComponent<CharacterButton>();
    button.player = player;
    auto& view = root.AddComponent<CharacterButtonView>();
    view.attackRing = &ring;
    view.deadMarker = &dead;
    view.nameText = &name;
    view.face = &portrait;
    // The listener holds a handle and not a reference, so a click that comes after the
    // CharacterButton is gone does nothing.
    engine::Handle<CharacterButton> handle(&button);
    root.GetComponent<engine::Button>()->onClick.AddListener([handle] {
        if (CharacterButton* b = handle.Get()) b->OnClick();
    });
    return button;
}

// Returns the canvas, while hud._root gets the stretched child that holds everything except the
// outcome banner.
GameObject& HudLayout::Build(UIGameplay& hud, Gameplay& gameplay) {
    GameObject& canvas = UIFactory::CreateCanvas("HUD", kSortingOrder);
    GameObject& root = UIFactory::CreateStretched(canvas, "Root");
    hud._root = &root;

    // The top bar takes the presses over it, so taps there never reach the building.
    GameObject& bar = UIFactory::CreateImage(root, "TopBar", {0.0f, -kTopBarHeight * 0.5f},
                                             {720.0f, kTopBarHeight}, kBar, kTop);
    ReadOut(bar, "Gold", true, -42.0f);
    ReadOut(bar, "Energy", false, -94.0f);

    Decor(bar, "TimerPill", {0.0f, -94.0f}, {190.0f, 60.0f}, kPill, 30.0f, kTop);
    hud._timeSurvivalTxt =
        &Label(bar, "TimeSurvival", "", 40, {0.0f, -94.0f}, {190.0f, 60.0f}, kText, kTop);

    // Centred 112 px left of the bar's right edge and 224 px wide, so the box ends exactly at that
    // edge.
    GameObject& content =
        UIFactory::CreateRect(bar, "ContentBoss", {-112.0f, -68.0f}, {224.0f, 110.0f}, kTopRight);
    hud._contentBoss = &content;
    // Captures nothing, so it stays valid after Build returns and can make counters whenever a
    // boss needs one.
    hud.bossUITemplate = [](GameObject& parent) -> BossUI& { return MakeCounter(parent); };

    // One portrait per character, player first; each linked to its character.
    std::vector<Character*> characters;
    // The player must be set by now, because the loop below treats index 0 as the player's
    // portrait. Bots are added without a check; an empty handle still gets a portrait, but no
    // character is linked to it.
    if (Player* player = gameplay.player.Get()) characters.push_back(player);
    for (const auto& bot : gameplay.bots) characters.push_back(bot.Get());
    hud.characterButtons.clear();
    // Centres the row on the bar: five characters give -100 * 0.5 * 4 = -200, so the portraits run
    // from -200 to 200. The size test matters for an empty list, where the unsigned size() - 1
    // would wrap to a huge number.
    const float first = -kPortraitSpacing * 0.5f *
                        static_cast<float>(characters.size() > 0 ? characters.size() - 1 : 0);
    for (size_t i = 0; i < characters.size(); ++i) {
        CharacterButton& button = CreatePortrait(
            bar, {first + kPortraitSpacing * static_cast<float>(i), -172.0f}, i == 0);
        hud.characterButtons.emplace_back(&button);
        if (characters[i]) characters[i]->characterButton = &button;
    }

    // The ready countdown on one line in a strip under the top bar, clear of the world the
    // lessons point at; its caption is a child so both hide together.
    const float stripY = -kTopBarHeight - kReadyStripHeight * 0.5f;
    // The number's box starts at 150 - 60 = 90. The caption is centred 215 px to its left, at -65,
    // and ends at 85, so with the two alignments facing each other they read as one line.
    engine::Text& ready =
        Label(root, "TimeReaddy", "30", 52, {150.0f, stripY}, {120.0f, kReadyStripHeight}, kText,
              kTop, engine::HorizontalAlign::Left);
    Label(ready.gameObject(), "Caption", "Bosses arrive in", 30, {-215.0f, 0.0f},
          {300.0f, kReadyStripHeight}, kDim, {0.5f, 0.5f}, engine::HorizontalAlign::Right);
    ready.gameObject().SetActive(false);
    hud._timeReaddyTxt = &ready;

    // The banner's parent is the canvas, not the root, so it draws over the rest of the HUD and
    // stays visible if the root is hidden.
    BuildJoystick(root, gameplay);
    BuildBanner(canvas);
    return canvas;
}

}  // namespace game
