#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class PortraitView;

/// Shows a HUD portrait's state (CharacterButton): the name ("You", on the player's portrait
/// only), a red ring blinking while its character's door or the character itself is being
/// struck, and a dark veil with a red cross once the character is dead. Sits on the portrait.
class CharacterButtonView : public engine::Component {
public:
    engine::Handle<engine::Image> attackRing;
    engine::Handle<engine::GameObject> deadMarker;
    engine::Handle<engine::Text> nameText;
    engine::Handle<PortraitView> face;

    bool attackShown() const;
    bool deadShown() const;

protected:
    void LateUpdate() override;

private:
    float blink_ = 0.0f;
};

}  // namespace game
