#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

/// The engine object a tween animates or belongs to: a GameObject (a Transform stands for its
/// object) or a Component. Kept as weak handles, so a tween can tell that its target died and
/// stop without touching freed memory. Converts implicitly from the three pointer types, which
/// keeps `SetTarget(this)` and `Tween::Kill(gameObject)` short.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(GameObject* object);
    TweenTarget(Component* component);
    TweenTarget(Transform* transform);

    bool empty() const { return key_ == nullptr; }
    /// False once the target was destroyed or is being destroyed this frame. An empty target
    /// (a tween that belongs to no object) is always alive.
    bool alive() const {
        if (!key_) return true;
        // A component that still exists sits on an object that still exists: one handle tells
        // for either kind of target, read once per tween and frame.
        if (isComponent_ ? !component_ : !object_) return false;
        return !owner_->isDestroying();
    }
    /// True when `query` names this target, or names the object this component target sits on.
    bool Matches(const TweenTarget& query) const;
    /// True when the target's object lives in `scene`.
    bool InScene(const Scene& scene) const;

private:
    const void* key_ = nullptr;
    GameObject* owner_ = nullptr;  // the object, or the object a component target sits on
    Handle<GameObject> object_;    // owner_, while it lives
    Handle<Component> component_;
    bool isComponent_ = false;
};

}  // namespace engine
