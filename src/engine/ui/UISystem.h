#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerInterface.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Graphic;
class PointerHandler;

/// The interface: lays out every Canvas tree, draws it over the world (as the RenderSystem's
/// overlay) and routes pointer input to its widgets (as the InputSystem's PointerInterface).
///
/// Draw order: canvases by sorting order, then each tree depth-first, a parent before its
/// children and earlier siblings before later ones. Input goes the other way: the topmost
/// raycast target under the pointer (a later sibling before an earlier one, a child before its
/// parent) receives it, and the event is offered to the PointerHandlers from that object up
/// through its parents. Inactive objects and disabled components neither draw nor take input;
/// a CanvasGroup that does not block raycasts lets input through to what lies below.
///
/// Scripts click a widget the way a player does: push a press and a release at
/// ScreenCenterOf(widget) through InputSystem.
class UISystem : public EngineSystem, public PointerInterface, public ScreenOverlay {
public:
    /// Pixels a pressed pointer must move before a drag starts.
    static constexpr float kDragThreshold = 10.0f;

    /// One laid-out interface object, in draw order.
    struct Node {
        GameObject* object = nullptr;
        RectPlacement placement;
        float alpha = 1.0f;          ///< product of canvas group alphas
        bool interactable = true;    ///< every canvas group above is interactable
        bool blocksRaycasts = true;  ///< every canvas group above blocks raycasts
        Rect clip{};                 ///< rectangle masks above it limit it to
    };

    /// Every active interface object in draw order (valid until objects change).
    std::vector<Node> Collect() const;
    /// The topmost raycast target under `screenPosition`, or null.
    Graphic* Raycast(Vec2 screenPosition) const;

    /// The centre of the object's interface rectangle on the screen; nullopt when it is not an
    /// active interface element.
    static std::optional<Vec2> ScreenCenterOf(const GameObject& object);
    static std::optional<Rect> ScreenRectOf(const GameObject& object);

    // PointerInterface
    bool IsPointerOverInterface(Vec2 screenPosition) const override;
    void HandlePointerEvent(const PointerEvent& event) override;
    // ScreenOverlay
    void RenderOverlay(Graphics& graphics) override;
    // EngineSystem
    void OnLateUpdate() override;
    void OnSceneUnloading(Scene& scene) override;

private:
    struct PointerState {
        Handle<GameObject> hit;
        Handle<PointerHandler> press;
        Handle<PointerHandler> drag;
        Vec2 pressPosition{};
        bool dragChecked = false;
        bool eligibleForClick = false;
    };

    void Visit(GameObject& object, const Node& parent, bool isRoot, std::vector<Node>& out) const;
    void PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event, bool cancelled);
    void Scroll(const PointerEvent& event);
    /// Sends enter and exit for the handlers under `event`'s position (none when `leaving`).
    void UpdateHover(const PointerEvent& event, bool leaving);

    std::map<int, PointerState> pointers_;
    /// The handlers each pointer is over, innermost first.
    std::map<int, std::vector<Handle<PointerHandler>>> hovered_;
};

}  // namespace engine
