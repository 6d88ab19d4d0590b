/*
 * Binds a tween to an engine object and answers which kill queries and which scene it belongs to.
 * Identity is an address comparison on `key_`, while the object itself is reached through its weak
 * handle.
 */
#include "engine/tween/TweenTarget.h"

namespace engine {

TweenTarget::TweenTarget(GameObject* object) : key_(object), owner_(object), object_(object) {}

TweenTarget::TweenTarget(Component* component)
    : key_(component),
      owner_(component ? &component->gameObject() : nullptr),
      object_(owner_),
      component_(component),
      isComponent_(component != nullptr) {}

TweenTarget::TweenTarget(Transform* transform)
    : TweenTarget(transform ? &transform->gameObject() : nullptr) {}

bool TweenTarget::Matches(const TweenTarget& query) const {
    // An empty target matches nothing, not even another empty one.
    if (!key_ || !query.key_) return false;
    // One-way: a query for the object finds tweens of its components, but a query for a component
    // does not find tweens of its object.
    return key_ == query.key_ || (isComponent_ && query.key_ == object_.Get());
}

bool TweenTarget::InScene(const Scene& scene) const {
    const GameObject* object = object_.Get();
    return object && object->scene() == &scene;
}

}  // namespace engine
