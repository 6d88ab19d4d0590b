#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/pool/PoolGroup.h"
#include "framework/singletons/MonoSingleton.h"

namespace framework {

/// Hands out pre-made copies of short-lived visual objects (bullets, resource pop-ups, effects)
/// instead of creating and destroying them one by one. A kind is addressed by (group id, object
/// id) as authored in `listPoolGroup`.
///
/// When the pool starts it makes `amount` hidden copies of every kind, as children of its own
/// object (kept across scene changes). `Activate` shows and returns the first hidden copy of the
/// kind in the order they were made, making one more from the kind's template when all are
/// shown; an object counts as free again as soon as it hides itself or is given back with
/// `Deactivate`. Kinds that were never configured, or configured with an advance amount of 0,
/// give null: callers must accept null. Main thread only.
class PoolManager : public MonoSingleton<PoolManager> {
public:
    using ObjectList = std::vector<engine::Handle<engine::GameObject>>;
    using ObjectsById = std::map<int, ObjectList>;
    using ObjectsByGroup = std::map<int, ObjectsById>;

    /// The authored kinds; set before the pool's first frame.
    std::vector<PoolGroup> listPoolGroup;

    /// A free object of the kind, shown; null when the kind has no copies and no template. The
    /// caller places, scales and animates it; keep a Handle, not the pointer, across frames.
    engine::GameObject* Activate(int groupId, int id);
    /// Gives `ob` back: hides it and makes it free again (when objects of the kind have been
    /// handed out; otherwise nothing happens). It keeps its last position and parent.
    void Deactivate(int groupId, int id, engine::GameObject* ob);

    /// Every copy of each kind, in the order made (free ones are the hidden ones).
    const ObjectsByGroup& allListObject() const { return allListObject_; }
    /// The copies handed out and still shown.
    const ObjectsByGroup& allListObjectActivate() const { return allListObjectActivate_; }

protected:
    void Start() override;

    /// Makes one hidden copy of `templ` at (1000, 1000, 1000) under the pool and lists it.
    engine::GameObject* MakeNewObject(int groupId, int id, const Prefab& templ);
    static void AddObjectToDictionary(int groupId, int id, engine::GameObject* ob,
                                      ObjectsByGroup& map);
    static ObjectsById& GetOrMakeDicObFromDictionary(int key, ObjectsByGroup& map);
    static ObjectList& GetOrMakeListObFromDictionary(int key, ObjectsById& map);

private:
    void WarmUp();
    const PoolObject* FindConfig(int groupId, int id) const;
    static ObjectList* FindList(int groupId, int id, ObjectsByGroup& map);
    /// The first hidden copy in the order made, dropping the dead copies from `list` on the way.
    static engine::GameObject* FirstHiddenDroppingDead(ObjectList& list);

    ObjectsByGroup allListObject_;
    ObjectsByGroup allListObjectActivate_;
    bool warmedUp_ = false;
};

}  // namespace framework
