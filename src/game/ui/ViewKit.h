#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
class GameObject;
class SkeletonBehaviour;
class TextRenderer;
struct TrackEntry;
}  // namespace engine

namespace game {

/// The look shared by the world views of a night (the building, its devices and actors): the
/// palette, the drawing layers, and helpers that make the small child objects carrying the
/// engine's shape and text renderers. Sizes and positions are world units relative to the
/// object the view sits on.
class ViewKit {
public:
    /// Whether the night is drawn: an engine without a RenderSystem (a headless simulation)
    /// shows nothing, so the views skip their per-frame work there.
    static bool Drawn() { return engine::Engine::Drawing(); }

    /// Drawing layers, back to front (engine::Renderer::sortingOrder).
    enum Layer : int {
        kFloorLayer = 0,
        kRoomFloorLayer = 1,
        kFloorMarkLayer = 2,
        kWallLayer = 3,
        kPropLayer = 4,
        kDoorLayer = 5,
        kTowerLayer = 6,
        kCharacterLayer = 7,
        kBossLayer = 8,
        kBulletLayer = 9,
        kEffectLayer = 10,
        kBarLayer = 11,
        kLabelLayer = 12,
        kHintLayer = 13,
        kPopupLayer = 14,
    };

    // The building: dark blue-grey, so the actors and marks stand out.
    static constexpr engine::Color kCorridor = engine::Color::FromRgb(0x262F3F);
    static constexpr engine::Color kRoomFloor = engine::Color::FromRgb(0x2D3648);
    static constexpr engine::Color kBotFloor = engine::Color::FromRgb(0x34405A);
    static constexpr engine::Color kPlayerFloor = engine::Color::FromRgb(0x1D5650);
    static constexpr engine::Color kPlayerMark = engine::Color::FromRgb(0x4FE0C8);
    static constexpr engine::Color kWall = engine::Color::FromRgb(0x667693);
    static constexpr engine::Color kWallTop = engine::Color::FromRgb(0x8796B0);
    static constexpr engine::Color kSlot = engine::Color::FromRgb(0x3E4A60);
    // Marks and bars.
    static constexpr engine::Color kText = engine::Color::FromRgb(0xF4F7FB);
    static constexpr engine::Color kTextDim = engine::Color::FromRgb(0xAAB6C8);
    static constexpr engine::Color kShadow = {0.0f, 0.0f, 0.0f, 0.35f};
    static constexpr engine::Color kBarBack = engine::Color::FromRgb(0x10141C);
    static constexpr engine::Color kHealthy = engine::Color::FromRgb(0x5BD46A);
    static constexpr engine::Color kHurt = engine::Color::FromRgb(0xF2C14E);
    static constexpr engine::Color kCritical = engine::Color::FromRgb(0xE8554E);
    static constexpr engine::Color kBossBar = engine::Color::FromRgb(0xE0414B);
    static constexpr engine::Color kAlarm = engine::Color::FromRgb(0xFF4D4D);
    static constexpr engine::Color kShield = engine::Color::FromRgb(0x59C8FF);
    static constexpr engine::Color kGold = engine::Color::FromRgb(0xFFC83D);
    static constexpr engine::Color kEnergy = engine::Color::FromRgb(0x40C4FF);
    static constexpr engine::Color kHint = engine::Color::FromRgb(0x6CF06C);
    static constexpr engine::Color kBlood = engine::Color::FromRgb(0xC2182B);
    static constexpr engine::Color kStun = engine::Color::FromRgb(0xFFE45C);

    /// Labels drawn smaller than this many screen pixels are hidden: during the opening zoom the
    /// whole building is in view and its texts would be specks.
    static constexpr float kReadablePixels = 14.0f;

    /// An empty child at `local`.
    static engine::GameObject& Node(engine::GameObject& parent, const std::string& name,
                                    engine::Vec2 local = {});
    /// A child carrying one shape.
    static engine::ShapeRenderer& Shape(engine::GameObject& parent, const std::string& name,
                                        engine::ShapeKind kind, engine::Vec2 size,
                                        engine::Color color, int layer, engine::Vec2 local = {});
    /// A child carrying one centred label of `height` world units.
    static engine::TextRenderer& Label(engine::GameObject& parent, const std::string& name,
                                       std::string text, float height, engine::Color color,
                                       int layer, engine::Vec2 local = {});
    /// Shows or hides an object (only touching it when that changes).
    static void Show(engine::GameObject& object, bool shown);
    /// Sets a label's text only when it changed (texts are cached by their string).
    static void SetText(engine::TextRenderer& label, std::string_view text);
    /// A horizontal bar's fill: `fill` (0..1) of `width`, anchored at the bar's left end.
    static void SetBarFill(engine::ShapeRenderer& fill, float width, float height, float amount);
    /// Green, yellow or red by the share of hit points left.
    static engine::Color HealthColor(float share);

    /// Pixels per world unit of the main camera (80 at the usual night zoom); 0 without one.
    static float PixelsPerUnit();
    /// Whether a label `height` world units high can be read at the current zoom.
    static bool Readable(float height);

    /// `color` brightened (factor > 1) or darkened (factor < 1), alpha kept.
    static engine::Color Shade(engine::Color color, float factor);
    /// A stable, pleasant colour for a name (skins without authored colours).
    static engine::Color NameColor(std::string_view name);
    /// The colour of a skin slot of a skeleton, or `fallback` when it does not dress the slot.
    static engine::Color SkinColor(const engine::SkeletonBehaviour* skeleton, std::string_view slot,
                                   engine::Color fallback);
    /// The current animation on a track and how far into it it is (0..1 for one-shots, the
    /// cycle share for loops); false when the track plays nothing.
    static bool TrackProgress(const engine::SkeletonBehaviour* skeleton, int track,
                              std::string* name, float* progress);
};

}  // namespace game
