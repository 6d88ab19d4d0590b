#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectWatcher.h"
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
///
/// The pool watches its copies (engine::ObjectWatcher): it learns of every copy that is shown,
/// hidden or destroyed, by whomever, so a hand-out finds the first hidden copy from a bit per
/// copy instead of looking at every copy of the kind.
class PoolManager : public MonoSingleton<PoolManager>, private engine::ObjectWatcher {
public:
    ~PoolManager() override;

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
    /// The copies handed out and still shown, in the order handed out.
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
    /// What the pool knows of one kind's copies, position by position in its free list.
    struct Kind {
        ObjectList* all = nullptr;        // in allListObject_ (map entries never move)
        ObjectList* handedOut = nullptr;  // in allListObjectActivate_, from the first hand-out
        std::vector<uint32_t> keys;       // the watched object at each position
        std::vector<uint64_t> hidden;     // one bit per position: that copy is hidden
        bool hasDead = false;             // a copy died: drop it before the next hand-out
    };
    /// One object the pool watches and the kinds it is listed in (a copy is in one kind; an
    /// object given back under another kind's ids is in that one too).
    struct Place {
        Kind* kind = nullptr;
        uint32_t position = 0;
        bool handedOut = false;  // listed in kind->handedOut
    };
    struct Member {
        engine::Handle<engine::GameObject> object;
        std::vector<Place> places;
    };

    void WarmUp();
    const PoolObject* FindConfig(int groupId, int id) const;
    Kind* FindKind(int groupId, int id);
    Kind& GetOrMakeKind(int groupId, int id);
    /// Watches `ob`, just put at the end of the kind's free list.
    void AddToKind(Kind& kind, engine::GameObject& ob);
    bool IsListedIn(const engine::GameObject& ob, const Kind& kind) const;
    /// The first hidden copy in the order made, dropping the dead copies first.
    engine::GameObject* FirstHidden(Kind& kind);
    void DropDead(Kind& kind);
    static void SetHidden(Kind& kind, uint32_t position, bool hidden);
    static void Unlist(Place& place, const engine::GameObject& ob);

    void OnActiveSelfChanged(engine::GameObject& object, uint32_t key) override;
    void OnObjectDestroying(engine::GameObject& object, uint32_t key) override;

    ObjectsByGroup allListObject_;
    ObjectsByGroup allListObjectActivate_;
    std::map<std::pair<int, int>, Kind> kinds_;
    std::vector<Member> members_;  // by watch key
    bool warmedUp_ = false;
};

}  // namespace framework
