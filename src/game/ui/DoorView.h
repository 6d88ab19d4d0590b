#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ShapeRenderer;
class SkeletonAnimation;
class TextRenderer;
}  // namespace engine

namespace game {

class Door;

/// A door on screen. The doorway is always drawn; once the room is claimed the door leaf shows
/// in the colour of its skin (one per level), with a hit-point bar, "Lv n" and "hp/max" on the
/// room side. Its animations are told apart: closing slides the leaf shut, a hit shakes it and
/// flashes it red, the shield glows blue round it, an upgrade flashes it gold. The hit effect
/// throws sparks, a broken player's door waiting for its repair shows cracked and grey, and a
/// red "!" blinks beside a door under attack. Sits on the door's object (it goes with the door).
class DoorView : public engine::Component {
public:
    /// Level looks, by the number in the door skin's name (door_1 .. door_10).
    static engine::Color LeafColor(int skinNumber);
    /// The trailing number of a skin name ("door_3" gives 3), or `fallback`.
    static int SkinNumber(const std::string& skin, int fallback);

    bool alarmShown() const;
    bool shieldShown() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Build(Door& door);
    void AnimateLeaf(const Door& door);
    void AnimateSparks();
    void RefreshBar(const Door& door);

    bool built_ = false;
    float blink_ = 0.0f;
    float barWidth_ = 1.5f;
    engine::Handle<engine::SkeletonAnimation> skeleton_;
    engine::Handle<engine::SkeletonAnimation> hitSkeleton_;
    engine::Handle<engine::GameObject> leaf_;
    engine::Handle<engine::ShapeRenderer> panel_;
    engine::Handle<engine::ShapeRenderer> bandA_;
    engine::Handle<engine::ShapeRenderer> bandB_;
    engine::Handle<engine::ShapeRenderer> aura_;
    engine::Handle<engine::GameObject> cracks_;
    engine::Handle<engine::GameObject> sparks_;
    engine::Handle<engine::ShapeRenderer> barFill_;
    engine::Handle<engine::TextRenderer> levelText_;
    engine::Handle<engine::TextRenderer> hpText_;
    engine::Handle<engine::GameObject> alarm_;
};

}  // namespace game
