#pragma once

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
    bool alive() const;
    /// True when `query` names this target, or names the object this component target sits on.
    bool Matches(const TweenTarget& query) const;
    /// True when the target's object lives in `scene`.
    bool InScene(const Scene& scene) const;

private:
    const void* key_ = nullptr;
    Handle<GameObject> object_;  // the object, or the object a component target sits on
    Handle<Component> component_;
    bool isComponent_ = false;
};

}  // namespace engine
