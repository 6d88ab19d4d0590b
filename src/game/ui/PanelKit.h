#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

/// The look shared by the level's build and upgrade panels (720x1280 portrait canvas, pixel
/// units, positions from the parent's centre) and the small rules they all apply to it.
class PanelKit {
public:
    // Colours.
    static constexpr engine::Color kDim = {0.0f, 0.0f, 0.0f, 0.62f};
    static constexpr engine::Color kFrame = engine::Color::FromRgb(0x1E2838);
    static constexpr engine::Color kCard = engine::Color::FromRgb(0x2C3B52);
    static constexpr engine::Color kText = engine::Color::FromRgb(0xFFFFFF);
    static constexpr engine::Color kDescription = engine::Color::FromRgb(0xD5DEE8);
    static constexpr engine::Color kRequire = engine::Color::FromRgb(0xFF6B6B);
    static constexpr engine::Color kCount = engine::Color::FromRgb(0xFFD54F);
    static constexpr engine::Color kBuy = engine::Color::FromRgb(0x35A860);
    static constexpr engine::Color kAdvert = engine::Color::FromRgb(0x7E57C2);
    static constexpr engine::Color kRemove = engine::Color::FromRgb(0xC0504D);
    static constexpr engine::Color kClose = engine::Color::FromRgb(0xD9534F);
    static constexpr engine::Color kGold = engine::Color::FromRgb(0xFFC107);
    static constexpr engine::Color kEnergy = engine::Color::FromRgb(0x40C4FF);
    /// Gems are magenta squares, told apart at a glance from gold's yellow and energy's blue
    /// coins.
    static constexpr engine::Color kGem = engine::Color::FromRgb(0xE040A0);
    static constexpr float kCoinIconRadius = 14.0f;
    static constexpr float kGemIconRadius = 5.0f;
    static constexpr engine::Color kHand = engine::Color::FromRgb(0xFFEB3B);
    static constexpr engine::Color kTabSelected = engine::Color::FromRgb(0x3D8BD9);
    static constexpr engine::Color kTabDeselected = engine::Color::FromRgb(0x34445C);

    /// Offsets of the two price badges inside their slot when both are shown.
    static constexpr engine::Vec2 kGoldBadgeBoth{0.0f, 15.0f};
    static constexpr engine::Vec2 kEnergyBadgeBoth{0.0f, -15.0f};

    /// A panel's root: stretched over `parent`, with a dimming veil that takes every press so
    /// nothing underneath (the world, the HUD) reacts while the panel is open.
    static engine::GameObject& Root(engine::GameObject& parent, const std::string& name);
    /// A rounded box.
    static engine::GameObject& Box(engine::GameObject& parent, const std::string& name,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color,
                                   float radius = 20.0f);
    /// A label (not a raycast target), aligned inside its box, wrapping, with colour tags.
    static engine::Text& Label(engine::GameObject& parent, const std::string& name,
                               std::string text, int fontSize, engine::Vec2 position,
                               engine::Vec2 size, engine::Color color,
                               engine::HorizontalAlign align = engine::HorizontalAlign::Center,
                               engine::VerticalAlign valign = engine::VerticalAlign::Middle);
    /// A rounded button with a centred caption (may be empty).
    static engine::Button& MakeButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, engine::Vec2 position,
                                      engine::Vec2 size, engine::Color color, int fontSize = 28);
    /// The round "X" button at a panel's corner.
    static engine::Button& CloseButton(engine::GameObject& parent, engine::Vec2 position);
    /// A price badge (a coin, bolt or gem mark and the price) centred in `slot`; returns the badge
    /// and its price text through `priceText`.
    static engine::GameObject& Badge(engine::GameObject& slot, const std::string& name,
                                     engine::Color mark, const std::string& glyph,
                                     engine::Handle<engine::Text>& priceText, int fontSize = 26,
                                     float iconRadius = kCoinIconRadius);
    /// The gem price badge: a magenta square with a diamond, and the price.
    static engine::GameObject& GemBadge(engine::GameObject& slot,
                                        engine::Handle<engine::Text>& priceText, int fontSize = 32);
    /// The tutorial's pointing hand inside a panel (hidden; it pulses once shown); `glyph` shows
    /// which way it points.
    static constexpr const char* kPointRight = "▶";
    static constexpr const char* kPointUp = "▲";
    static constexpr const char* kPointDown = "▼";
    static engine::GameObject& Hand(engine::GameObject& parent, engine::Vec2 position,
                                    const std::string& glyph = kPointRight);

    /// Shows the gold badge when `gold` > 0 and the energy badge when `energy` > 0, both at the
    /// origin of their slot, or at (0, 15) and (0, -15) when both are shown; writes both prices.
    static void PlaceBadges(engine::GameObject* coin, engine::GameObject* energy,
                            engine::Text* coinText, engine::Text* energyText, int gold,
                            int energyPrice);
    /// Enables `button` by the player's stock against the shown prices: gold only, energy only or
    /// both are compared; with neither price the button keeps its state.
    static void EnableByPrice(engine::Button& button, int gold, int energy);
    /// Replaces the picture under `content` by the avatar art named `avatar` ("avatars/door_1",
    /// see AvatarImage). Without that picture (an empty name, a missing or unreadable file, or no
    /// renderer to draw it) a tile of `color` captioned `caption` stands in.
    static void ReplaceAvatar(engine::GameObject& content, const std::string& avatar,
                              const std::string& caption, engine::Color color);
    /// The image file under the assets folder of an avatar name: names are written without an
    /// extension and their pictures are PNGs ("avatars/door_1" → "avatars/door_1.png"); a name
    /// that has an extension is kept as it is; empty stays empty.
    static std::string AvatarImage(const std::string& avatar);
    /// The short caption of a picture: the initials of the name's words ("Energy Generator" →
    /// "EG").
    static std::string Initials(const std::string& spacedName);

    static void SetShown(const engine::Handle<engine::GameObject>& object, bool shown);
    static void SetShown(const engine::Handle<engine::Text>& text, bool shown);
};

}  // namespace game
