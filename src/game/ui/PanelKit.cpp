/*
 * Builds the common pieces of the level panels and applies the rules they share for prices,
 * pictures and visibility. The building methods stack on one another: the factory makes the raw
 * object, Box and Label style it, and the badges, the close button and the hand are put together
 * from those. The remaining methods work on objects that already exist and are meant to be called
 * again whenever prices, stock or pictures change. Nothing is stored here; the caller keeps the
 * references and handles it gets back.
 */
#include "game/ui/PanelKit.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/level/Gameplay.h"
#include "game/level/Player.h"
#include "game/ui/Hand.h"

namespace game {

using engine::GameObject;
using engine::UIFactory;
using engine::Vec2;

// Returns the root and not the veil, so the panel's contents become siblings of "Dim" and do not
// inherit anything from it.
GameObject& PanelKit::Root(GameObject& parent, const std::string& name) {
    GameObject& root = UIFactory::CreateStretched(parent, name);
    GameObject& dim = UIFactory::CreateStretched(root, "Dim");
    dim.AddComponent<engine::Image>(kDim);  // a raycast target: presses stop here
    return root;
}

// Relies on the factory having put an Image on the new object, as the corner radius is set on it
// directly.
GameObject& PanelKit::Box(GameObject& parent, const std::string& name, Vec2 position, Vec2 size,
                          engine::Color color, float radius) {
    GameObject& box = UIFactory::CreateImage(parent, name, position, size, color);
    box.GetComponent<engine::Image>()->SetCornerRadius(radius);
    return box;
}

engine::Text& PanelKit::Label(GameObject& parent, const std::string& name, std::string text,
                              int fontSize, Vec2 position, Vec2 size, engine::Color color,
                              engine::HorizontalAlign align, engine::VerticalAlign valign) {
    GameObject& object =
        UIFactory::CreateText(parent, name, std::move(text), fontSize, position, size, color);
    engine::Text& label = *object.GetComponent<engine::Text>();
    label.SetAlignment(align, valign);
    label.SetWrap(true);
    label.SetRichText(true);
    return label;
}

engine::Button& PanelKit::MakeButton(GameObject& parent, const std::string& name,
                                     const std::string& caption, Vec2 position, Vec2 size,
                                     engine::Color color, int fontSize) {
    GameObject& object = UIFactory::CreateButton(parent, name, caption, position, size, color);
    // The caption is found by the child name "Label". If there is no such child, the button is
    // still returned and fontSize has no effect.
    if (auto* label = object.transform().Find("Label")) {
        if (auto* text = label->gameObject().GetComponent<engine::Text>())
            text->SetFontSize(fontSize);
    }
    return *object.GetComponent<engine::Button>();
}

engine::Button& PanelKit::CloseButton(GameObject& parent, Vec2 position) {
    engine::Button& button =
        MakeButton(parent, "BtnClose", "X", position, {72.0f, 72.0f}, kClose, 34);
    // Half of the 72 pixel side, which turns the square into a circle.
    button.gameObject().GetComponent<engine::Image>()->SetCornerRadius(36.0f);
    return button;
}

GameObject& PanelKit::Badge(GameObject& slot, const std::string& name, engine::Color mark,
                            const std::string& glyph, engine::Handle<engine::Text>& priceText,
                            int fontSize, float iconRadius) {
    // Tall enough for the price's line; two badges stacked 30 pixels apart may touch, not clip.
    const float height = std::round(static_cast<float>(fontSize) * 1.35f);
    // At the default font size 26 the height is 26 * 1.35 = 35.1, rounded to 35; at the gem
    // badge's 32 it is 43.2, rounded to 43.
    GameObject& badge = UIFactory::CreateRect(slot, name, {0.0f, 0.0f}, {150.0f, height});
    // The icon spans x from -38 to -10. The price box below is 110 wide around 51, so its left
    // edge is at -4 and the left-aligned number starts 6 pixels after the icon.
    GameObject& icon = Box(badge, "Icon", {-24.0f, 0.0f}, {28.0f, 28.0f}, mark, iconRadius);
    // Lets a press on the icon go through to whatever lies under the badge.
    icon.GetComponent<engine::Image>()->SetRaycastTarget(false);
    if (!glyph.empty())
        Label(icon, "Glyph", glyph, 18, {0.0f, 0.0f}, {28.0f, 28.0f},
              engine::Color::FromRgb(0x202020));
    // The "0" stands only until the caller writes a price through the handle, for example with
    // PlaceBadges.
    priceText = &Label(badge, "Price", "0", fontSize, {51.0f, 0.0f}, {110.0f, height}, kText,
                       engine::HorizontalAlign::Left);
    return badge;
}

GameObject& PanelKit::GemBadge(GameObject& slot, engine::Handle<engine::Text>& priceText,
                               int fontSize) {
    GameObject& badge = Badge(slot, "Gem", kGem, "◆", priceText, fontSize, kGemIconRadius);
    // Badge draws its glyph in dark grey, so the diamond is recoloured afterwards. The path
    // depends on the child names that Badge gives, "Icon" and "Glyph".
    if (engine::Transform* glyph = badge.transform().Find("Icon/Glyph"))
        if (auto* text = glyph->gameObject().GetComponent<engine::Text>())
            text->SetColor(engine::Color::White());
    return badge;
}

GameObject& PanelKit::Hand(GameObject& parent, Vec2 position, const std::string& glyph) {
    GameObject& hand = Box(parent, "HandTut", position, {64.0f, 64.0f}, kHand, 32.0f);
    hand.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Label(hand, "Point", glyph, 36, {0.0f, 0.0f}, {64.0f, 64.0f}, engine::Color::FromRgb(0x5D4037));
    // The namespace is needed: inside this class a plain Hand means the function, not the
    // component.
    hand.AddComponent<game::Hand>();  // pulses once first shown
    hand.SetActive(false);
    return hand;
}

// Any of the four pointers may be null, and that part is skipped. With gold 50 and energy 0, the
// coin sits at the origin reading "50" and the energy badge is hidden; its text is still set to
// "0".
void PanelKit::PlaceBadges(GameObject* coin, GameObject* energy, engine::Text* coinText,
                           engine::Text* energyText, int gold, int energyPrice) {
    const bool showGold = gold > 0;
    const bool showEnergy = energyPrice > 0;
    auto place = [](GameObject* badge, bool shown, Vec2 at) {
        if (!badge) return;
        badge->SetActive(shown);
        // An object with a RectTransform is moved by its anchored position; one without it falls
        // back to the plain local position.
        if (auto* rect = badge->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(at);
        else
            badge->transform().SetLocalPosition({at.x, at.y, 0.0f});
    };
    const bool both = showGold && showEnergy;
    place(coin, showGold, both ? kGoldBadgeBoth : Vec2{});
    place(energy, showEnergy, both ? kEnergyBadgeBoth : Vec2{});
    if (coinText) coinText->SetText(std::to_string(gold));
    if (energyText) energyText->SetText(std::to_string(energyPrice));
}

void PanelKit::EnableByPrice(engine::Button& button, int gold, int energy) {
    const bool byGold = gold > 0;
    const bool byEnergy = energy > 0;
    // With nothing to pay, the decision stays with whatever set the button before.
    if (!byGold && !byEnergy) return;
    const Gameplay* gameplay = Gameplay::Current();
    const Player* player = gameplay ? gameplay->player.Get() : nullptr;
    // A price is asked but there is nobody to pay it, so the button is disabled.
    if (!player) {
        button.SetInteractable(false);
        return;
    }
    // A price that is not asked counts as met. For gold 100 and energy 0, a player with 120 gold
    // and no energy can press; one with 99 gold cannot. An exact match is enough.
    const bool goldOk = !byGold || player->gold >= gold;
    const bool energyOk = !byEnergy || player->energy >= energy;
    button.SetInteractable(goldOk && energyOk);
}

// The loop walks a copy of the child list, so changes to the real list while children are being
// removed cannot upset it.
void PanelKit::ReplaceAvatar(GameObject& content, const std::string& avatar,
                             const std::string& caption, engine::Color color) {
    // Leave the old picture out of this frame's drawing too: destruction waits for the frame's end.
    for (engine::Transform* child :
         std::vector<engine::Transform*>(content.transform().children())) {
        child->gameObject().SetActive(false);
        GameObject::Destroy(&child->gameObject());
    }
    const std::string image = AvatarImage(avatar);
    // The texture library loads each picture once and logs one line for a missing one.
    auto* render = engine::Engine::Get().GetSystem<engine::RenderSystem>();
    const bool drawn = render && !image.empty() && render->textures().Get(image);
    GameObject& tile = UIFactory::CreateStretched(content, "Avatar");
    auto& picture = tile.AddComponent<engine::Image>(drawn ? engine::Color::White() : color,
                                                     drawn ? image : std::string{});
    picture.SetCornerRadius(16.0f);
    picture.SetRaycastTarget(false);
    if (!drawn && !caption.empty())
        Label(tile, "Caption", caption, 34, {0.0f, 0.0f}, {96.0f, 60.0f},
              engine::Color::FromRgb(0x14202E));
}

// A dot counts as an extension only after the last slash. In "avatars/v1.2/door" the last dot is
// at 10 and the last slash at 12, so ".png" is added.
std::string PanelKit::AvatarImage(const std::string& avatar) {
    if (avatar.empty()) return avatar;
    const size_t slash = avatar.rfind('/');
    const size_t dot = avatar.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? avatar : avatar + ".png";
}

// Only spaces separate words, and several in a row act as one. At most three characters are kept:
// "Big Old Red Door" collects "BORD" and returns "BOR".
std::string PanelKit::Initials(const std::string& spacedName) {
    std::string out;
    bool wordStart = true;
    for (char c : spacedName) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart) out.push_back(c);
        wordStart = false;
    }
    return out.substr(0, 3);
}

// SetActive is called only on a real change, so this can be repeated every frame without switching
// the object again. An empty handle is ignored.
void PanelKit::SetShown(const engine::Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

// The same rule for a label, applied to the object that carries the text.
void PanelKit::SetShown(const engine::Handle<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get(); t && t->gameObject().activeSelf() != shown)
        t->gameObject().SetActive(shown);
}

}  // namespace game
