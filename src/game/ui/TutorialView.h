#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// The look of the first night's guidance in the world: the pointing hand, the frame it puts
/// round a cell, and the footprints of the path hint. Sizes are world units (a cell slot is
/// 0.78 wide); everything is drawn above the building and its actors.
class TutorialView {
public:
    /// A yellow pointing hand, outlined in brown, whose fingertip sits on the object's origin
    /// and whose body rises up and to the right (mirror the object to point the other way),
    /// with a pale tap ring round the fingertip.
    static void DressHand(engine::GameObject& hand);
    /// A yellow frame round a cell slot, centred on the object.
    static void DressMarker(engine::GameObject& marker);
    /// One footprint pointing along the object's +x (left or right foot).
    static void DressFootprint(engine::GameObject& print, bool left);
};

}  // namespace game
