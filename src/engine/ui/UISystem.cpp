/*
 * Flattens the canvas trees into one list of placed nodes and reads it in both directions: first
 * to last for drawing, last to first for finding what lies under a pointer. The list is not
 * cached; each Collect walks the objects again, so hit tests and drawing follow their current
 * state. Pointer events start at the object that was hit and climb its parents until a handler
 * accepts. What a press found is kept per pointer id in pointers_ until release or cancel, while
 * hovered_ remembers the handlers each pointer was last over.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A canvas nested in another is reached by Visit through its parents, so treating it as a root as
// well would list its tree twice. The search starts at the parent to leave the canvas itself out.
bool IsRootCanvas(const Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parentObject();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

// Offers handlers to `fn` in component order on each object, then on its parent, and stops at the
// first one for which `fn` returns true.
template <typename Fn>
void ForEachHandler(GameObject* from, Fn&& fn) {
    for (GameObject* o = from; o; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (handler && handler->isActiveAndEnabled() && fn(*handler)) return;
        }
    }
}

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parentObject())
        if (o == ancestor) return true;
    return false;
}

}  // namespace

// --- layout --------------------------------------------------------------------------------

std::vector<UISystem::Node> UISystem::Collect() const {
    std::vector<Node> out;
    if (!Engine::HasInstance()) return out;
    std::vector<Canvas*> canvases = Engine::Get().FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) { return !IsRootCanvas(*c); });
    // The sort is stable, so canvases with equal sorting order keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    Node root;
    root.placement = RectPlacement::Root();
    // Clipping starts as the whole screen, and masks further down can only shrink it.
    root.clip = Screen::Bounds();
    for (Canvas* canvas : canvases) Visit(canvas->gameObject(), root, true, out);
    return out;
}

void UISystem::Visit(GameObject& object, const Node& parent, bool isRoot,
                     std::vector<Node>& out) const {
    // Returning before the children are visited drops the whole subtree of an inactive object.
    if (!object.activeSelf() || object.isDestroying()) return;
    Node node = parent;
    node.object = &object;
    node.placement = isRoot ? RectPlacement::Root()
                            : parent.placement.Child(object.GetComponent<RectTransform>());
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Ignoring parent groups replaces the inherited values instead of combining with them:
        // under a parent alpha of 0.5, a group alpha of 0.8 gives 0.8 here and 0.4 in the other
        // branch.
        if (group->ignoreParentGroups()) {
            node.alpha = group->alpha();
            node.interactable = group->interactable();
            node.blocksRaycasts = group->blocksRaycasts();
        } else {
            node.alpha *= group->alpha();
            node.interactable = node.interactable && group->interactable();
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts();
        }
    }
    out.push_back(node);
    // The node is already in the list with its inherited clip, so a mask limits its children but
    // not the graphics on its own object.
    Node forChildren = node;
    if (const RectMask2D* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled())
        forChildren.clip = Intersect(node.clip, node.placement.screen);
    for (Transform* child : object.transform().children())
        Visit(child->gameObject(), forChildren, false, out);
}

Graphic* UISystem::Raycast(Vec2 p) const {
    const std::vector<Node> nodes = Collect();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        // Testing the clip as well as the rectangle keeps the part of a widget hidden by a mask
        // from taking input.
        if (!it->blocksRaycasts || !it->clip.Contains(p) || !it->placement.screen.Contains(p))
            continue;
        const auto& components = it->object->components();
        // RenderOverlay draws an object's components in order, so the last one lies on top and is
        // tried first.
        for (auto c = components.rbegin(); c != components.rend(); ++c) {
            auto* graphic = dynamic_cast<Graphic*>(c->get());
            if (graphic && graphic->raycastTarget() && graphic->isActiveAndEnabled())
                return graphic;
        }
    }
    return nullptr;
}

std::optional<Rect> UISystem::ScreenRectOf(const GameObject& object) {
    if (!object.activeInHierarchy() || !object.GetComponentInParent<Canvas>()) return std::nullopt;
    return RectTransform::PlacementOf(object).screen;
}

std::optional<Vec2> UISystem::ScreenCenterOf(const GameObject& object) {
    const auto rect = ScreenRectOf(object);
    if (!rect) return std::nullopt;
    return rect->Center();
}

bool UISystem::IsPointerOverInterface(Vec2 screenPosition) const {
    return Raycast(screenPosition) != nullptr;
}

// --- drawing -------------------------------------------------------------------------------

void UISystem::RenderOverlay(Graphics& graphics) {
    for (const Node& node : Collect()) {
        if (Button* button = node.object->GetComponent<Button>()) button->RefreshTint();
        bool clipped = false;
        for (const auto& c : node.object->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->isActiveAndEnabled()) continue;
            // The clip is pushed at the first graphic that draws, so nodes without one skip it,
            // and the flag keeps each push paired with one pop.
            if (!clipped) {
                graphics.PushClip(node.clip);
                clipped = true;
            }
            graphic->DrawWidget(graphics, node.placement.screen, node.placement.scale, node.alpha);
        }
        if (clipped) graphics.PopClip();
    }
}

void UISystem::OnLateUpdate() {
    if (!Engine::HasInstance()) return;
    LayoutGroup::LayoutAll();  // sizes first, so scroll areas clamp to the content's new size
    for (ScrollRect* scroll : Engine::Get().FindObjectsOfType<ScrollRect>()) scroll->Clamp();
}

void UISystem::OnSceneUnloading(Scene& /*scene*/) {
    // No exit or release is sent to the handlers; later moves and the release of a press begun
    // before this find no entry and are ignored.
    pointers_.clear();
    hovered_.clear();
}

// --- input ---------------------------------------------------------------------------------

void UISystem::UpdateHover(const PointerEvent& event, bool leaving) {
    // Works by comparing the handlers under the pointer now with those of its previous event. One
    // present in both gets nothing, so moving from a button onto the panel around it exits the
    // button but not the panel.
    std::vector<Handle<PointerHandler>> now;
    if (!leaving) {
        if (Graphic* hit = Raycast(event.position)) {
            for (GameObject* o = &hit->gameObject(); o; o = o->parentObject())
                for (const auto& c : o->components())
                    if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                        h && h->isActiveAndEnabled())
                        now.emplace_back(h);
        }
    }
    std::vector<Handle<PointerHandler>>& before = hovered_[event.pointerId];
    const PointerEventData data{event.pointerId, event.position, event.delta, event.position, 0.0f};
    const auto contains = [](const std::vector<Handle<PointerHandler>>& list, PointerHandler* h) {
        return std::any_of(list.begin(), list.end(), [h](const auto& e) { return e.Get() == h; });
    };
    // The new list is stored before any callback runs and the loops walk local copies, so a
    // callback that leads to hovered_ being cleared does not disturb them.
    const std::vector<Handle<PointerHandler>> old = std::move(before);
    before = now;
    for (const auto& h : old)  // innermost first
        if (PointerHandler* handler = h.Get(); handler && !contains(now, handler))
            handler->OnPointerExit(data);
    for (auto it = now.rbegin(); it != now.rend(); ++it)  // outermost first
        if (PointerHandler* handler = it->Get(); handler && !contains(old, handler))
            handler->OnPointerEnter(data);
    if (now.empty()) hovered_.erase(event.pointerId);
}

void UISystem::HandlePointerEvent(const PointerEvent& event) {
    const bool mouse = event.pointerId == 0;
    // Pointer 0 is the mouse, which still hovers after its button goes up; any other pointer is
    // gone on release, so its Up counts as leaving. Hover is updated before dispatch, so a handler
    // gets its enter before the press.
    if (event.kind != PointerEvent::Kind::Scroll)
        UpdateHover(event, event.kind == PointerEvent::Kind::Cancel ||
                               (event.kind == PointerEvent::Kind::Up && !mouse));
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            PointerDown(event);
            break;
        case PointerEvent::Kind::Move:
            PointerMove(event);
            break;
        case PointerEvent::Kind::Up:
            PointerUp(event, false);
            break;
        case PointerEvent::Kind::Cancel:
            PointerUp(event, true);
            break;
        case PointerEvent::Kind::Scroll:
            Scroll(event);
            break;
    }
}

void UISystem::PointerDown(const PointerEvent& event) {
    PointerState state;
    state.pressPosition = event.position;
    if (Graphic* hit = Raycast(event.position)) {
        state.hit = &hit->gameObject();
        const PointerEventData data{event.pointerId, event.position, {}, event.position, 0.0f};
        // The first handler to accept owns the press, while `hit` stays the object actually
        // struck, where the search for a drag handler begins.
        ForEachHandler(&hit->gameObject(), [&](PointerHandler& h) {
            if (!h.OnPointerDown(data)) return false;
            state.press = &h;
            return true;
        });
        state.eligibleForClick = static_cast<bool>(state.press);
    }
    // Stored even when nothing was hit; the empty handles then make the moves and the release do
    // nothing.
    pointers_[event.pointerId] = state;
}

void UISystem::PointerMove(const PointerEvent& event) {
    const auto it = pointers_.find(event.pointerId);
    if (it == pointers_.end()) return;
    PointerState& state = it->second;
    const PointerEventData data{event.pointerId, event.position, event.delta, state.pressPosition,
                                0.0f};
    // Drag handlers are asked once per press, at the first move that is 10 pixels or more from it
    // in a straight line: an offset of (6, 8) is enough. If none accepts, later moves do not ask
    // again.
    if (!state.dragChecked &&
        Vec2::Distance(event.position, state.pressPosition) >= kDragThreshold) {
        state.dragChecked = true;
        if (GameObject* hit = state.hit.Get()) {
            ForEachHandler(hit, [&](PointerHandler& h) {
                if (!h.OnBeginDrag(data)) return false;
                state.drag = &h;
                return true;
            });
        }
        // A handler that owns both press and drag keeps its press and can still be clicked on
        // release.
        if (state.drag && state.drag != state.press.Get()) {
            // The drag takes the pointer over: the press ends without a click.
            if (PointerHandler* press = state.press.Get()) press->OnPointerUp(data);
            // With the press cleared, PointerUp does not send this handler a second OnPointerUp.
            state.press.Reset();
            state.eligibleForClick = false;
        }
        // The first drag step covers the whole way from the press, so the content keeps up with
        // the finger.
        PointerEventData first = data;
        // For a press at x = 100 and moves to 106 and then 113, the first 6 pixels were held back,
        // so this step is 13 and not 7.
        first.delta = event.position - state.pressPosition;
        if (PointerHandler* drag = state.drag.Get()) drag->OnDrag(first);
        return;
    }
    if (PointerHandler* drag = state.drag.Get()) drag->OnDrag(data);
}

void UISystem::PointerUp(const PointerEvent& event, bool cancelled) {
    const auto it = pointers_.find(event.pointerId);
    if (it == pointers_.end()) return;
    // The state is copied and its entry erased before any callback, so a handler that causes
    // pointers_ to change cannot invalidate it.
    const PointerState state = it->second;
    pointers_.erase(it);
    const PointerEventData data{event.pointerId, event.position, event.delta, state.pressPosition,
                                0.0f};
    PointerHandler* press = state.press.Get();
    if (press) press->OnPointerUp(data);
    if (press && !cancelled && state.eligibleForClick && press->isActiveAndEnabled()) {
        // The release must land on the press owner's object or one below it: letting go over a
        // button's label clicks the button, letting go beside it does not.
        const Graphic* over = Raycast(event.position);
        if (over && IsSelfOrAncestor(&press->gameObject(), &over->gameObject()))
            press->OnPointerClick(data);
    }
    if (PointerHandler* drag = state.drag.Get()) drag->OnEndDrag(data);
}

void UISystem::Scroll(const PointerEvent& event) {
    Graphic* hit = Raycast(event.position);
    if (!hit) return;
    // The wheel amount travels only in this event, and no press is needed; the first handler to
    // return true from OnScroll consumes it.
    const PointerEventData data{event.pointerId, event.position, {}, event.position, event.scroll};
    ForEachHandler(&hit->gameObject(), [&](PointerHandler& h) { return h.OnScroll(data); });
}

}  // namespace engine
