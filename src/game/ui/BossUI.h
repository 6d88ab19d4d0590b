#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class Boss;

/// One boss counter of the HUD: an animated portrait of the boss kind and "killed/total".
class BossUI : public engine::Component {
public:
    engine::Handle<engine::SkeletonGraphic> _skeletonGraphic;
    engine::Handle<engine::Text> _amountTxt;

    int id() const { return _id; }
    /// The portrait wears the skin the boss's own skeleton started with, and is rebuilt.
    void Init(const Boss& boss);
    void SetAmount(const std::string& text);
    const std::string& amountText() const;

    /// A counter widget of `size` pixels (portrait over its text) under `parent`.
    static BossUI& Create(engine::GameObject& parent, float size);

private:
    int _id = 0;
};

}  // namespace game
