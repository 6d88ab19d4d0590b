#pragma once

#include <cstdint>

namespace engine {

class GameObject;

/// Told of changes to the objects it watches (GameObject::SetWatcher), so that a keeper of many
/// objects, such as the object pool, follows their state without walking them all.
///
/// An object has at most one watcher; it calls back with the key the watcher gave it. The
/// watcher must clear itself from its objects (SetWatcher(nullptr, 0)) before it goes away.
/// Callbacks only keep books: they must not activate, move or destroy objects.
class ObjectWatcher {
public:
    /// `object`'s own active switch has just flipped (activeSelf() is the new value); sent
    /// before any Awake/OnEnable/OnDisable that the change causes.
    virtual void OnActiveSelfChanged(GameObject& object, uint32_t key) = 0;
    /// `object` has been marked for destruction (or is being freed without that mark); sent
    /// once.
    virtual void OnObjectDestroying(GameObject& object, uint32_t key) = 0;

protected:
    ~ObjectWatcher() = default;
};

}  // namespace engine
