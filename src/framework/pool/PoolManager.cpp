/*
 * Keeps hidden copies ready and finds a free one from a bitset. For each kind, the object list,
 * `keys` and the bits of `hidden` share one position per copy, and a key leads to the Member that
 * records every place where the object is listed. Activate shows a copy and lists it as handed
 * out; hiding it, by whatever caller, comes back through OnActiveSelfChanged, which frees it.
 * Destruction only marks the kind, and the next Activate compacts it. Members are never removed,
 * so keys stay valid.
 */
#include "framework/pool/PoolManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <bit>
#include <exception>

namespace framework {
namespace {
constexpr engine::Vec3 kParkingPosition{1000.0f, 1000.0f, 1000.0f};

/// The object behind `h`, or null once it is destroyed or on its way out (one handle lookup).
engine::GameObject* LiveObject(const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* o = h.Get();
    return o && !o->isDestroying() ? o : nullptr;
}
}  // namespace

// An object that has since been given another watcher keeps that one.
PoolManager::~PoolManager() {
    // Copies handed to a scene may outlive the pool in a test's teardown: they must not call
    // back into it.
    for (Member& member : members_)
        if (engine::GameObject* o = member.object.Get(); o && o->watcher() == this)
            o->SetWatcher(nullptr, 0);
}

void PoolManager::Start() {
    WarmUp();
}

// Runs once, from Start or the first Activate, whichever comes first. The flag is set before the
// loop, so an Activate made while copies are being created does not start a second round. A
// template that fails ends only its own entry.
void PoolManager::WarmUp() {
    if (warmedUp_) return;
    warmedUp_ = true;
    for (const PoolGroup& group : listPoolGroup)
        for (const PoolObject& entry : group.listPoolObject)
            for (int i = 0; i < entry.amount; ++i)
                if (!MakeNewObject(group.id, entry.id, entry.ob)) break;
}

engine::GameObject* PoolManager::Activate(int groupId, int id) {
    WarmUp();  // a request in the pool's very first frame still finds its copies
    Kind* kind = FindKind(groupId, id);
    // Only MakeNewObject creates a Kind, so an entry with amount 0, or one whose copies all
    // failed, ends here and its template is not tried.
    if (!kind) return nullptr;

    engine::GameObject* chosen = FirstHidden(*kind);
    if (!chosen) {
        const PoolObject* config = FindConfig(groupId, id);
        if (!config) return nullptr;
        chosen = MakeNewObject(groupId, id, config->ob);
        if (!chosen) return nullptr;
    }
    // Map entries do not move, so the pointer can be kept. Until it is set, Deactivate ignores the
    // kind.
    if (!kind->handedOut)
        kind->handedOut = &GetOrMakeListObFromDictionary(
            id, GetOrMakeDicObFromDictionary(groupId, allListObjectActivate_));
    chosen->SetActive(true);

    // Listed as handed out while it stays shown (its OnEnable may already have hidden it).
    if (!chosen->activeSelf() || chosen->watcher() != this) return chosen;
    // Only the place for this kind is marked, and the flag prevents a second listing. An object
    // that is also in another kind is not listed as handed out there.
    for (Place& place : members_[chosen->watchKey()].places) {
        if (place.kind != kind || place.handedOut) continue;
        place.handedOut = true;
        kind->handedOut->emplace_back(chosen);
    }
    return chosen;
}

void PoolManager::Deactivate(int groupId, int id, engine::GameObject* ob) {
    Kind* kind = FindKind(groupId, id);
    if (!kind || !kind->handedOut || !ob) return;
    ob->SetActive(false);  // the watch takes it off the handed-out list
    // An object the pool never made joins the kind's free copies (one on its way out would
    // only be dropped again).
    if (IsListedIn(*ob, *kind) || ob->isDestroying()) return;
    // The list and `keys` must grow together, because DropDead reads both with the same index.
    kind->all->emplace_back(ob);
    AddToKind(*kind, *ob);
}

engine::GameObject* PoolManager::FirstHidden(Kind& kind) {
    // A copy moved into a scene that unloaded has died; the survivors keep their order.
    if (kind.hasDead) DropDead(kind);
    for (size_t w = 0; w < kind.hidden.size(); ++w) {
        if (kind.hidden[w] == 0) continue;
        // The lowest set bit is the earliest hidden copy of that word: if word 0 is empty and word
        // 1 is binary 1000, the position is 64 + 3 = 67.
        const size_t position = w * 64 + static_cast<size_t>(std::countr_zero(kind.hidden[w]));
        return members_[kind.keys[position]].object.Get();
    }
    return nullptr;
}

// Closes the gaps in one pass, keeping the order. If the second of three copies died, the third
// moves from position 2 to 1, and its Place and hidden bit must follow, or later events would
// change the wrong bit. The bits are rebuilt from the current active state.
void PoolManager::DropDead(Kind& kind) {
    kind.hasDead = false;
    ObjectList& all = *kind.all;
    std::vector<uint32_t> keys;
    keys.reserve(kind.keys.size());
    kind.hidden.assign(kind.hidden.size(), 0);
    size_t kept = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const engine::GameObject* o = LiveObject(all[i]);
        if (!o) continue;
        const uint32_t key = kind.keys[i];
        for (Place& place : members_[key].places)
            if (place.kind == &kind) place.position = static_cast<uint32_t>(kept);
        if (!o->activeSelf()) kind.hidden[kept / 64] |= uint64_t{1} << (kept % 64);
        keys.push_back(key);
        if (kept != i) all[kept] = std::move(all[i]);
        ++kept;
    }
    all.resize(kept);
    kind.keys = std::move(keys);
    // Rounds up to whole words: 64 copies need one, 65 need two, none need zero.
    kind.hidden.resize((kept + 63) / 64);
}

engine::GameObject* PoolManager::MakeNewObject(int groupId, int id, const Prefab& templ) {
    engine::GameObject* copy = nullptr;
    try {
        copy = templ.Instantiate(&gameObject());
    } catch (const std::exception& e) {
        spdlog::error("PoolManager: template of ({}, {}) failed: {}", groupId, id, e.what());
    }
    if (!copy) {
        spdlog::error("PoolManager: ({}, {}) has no usable template", groupId, id);
        return nullptr;
    }
    copy->transform().SetPosition(kParkingPosition);
    copy->transform().SetLocalRotation(0.0f);
    AddObjectToDictionary(groupId, id, copy, allListObject_);
    AddToKind(GetOrMakeKind(groupId, id), *copy);
    // Hidden only after AddToKind has set the watch, so the change is reported and the copy's bit
    // marks it as free.
    copy->SetActive(false);
    return copy;
}

void PoolManager::AddToKind(Kind& kind, engine::GameObject& ob) {
    if (ob.watcher() != this) {
        if (ob.watcher())
            spdlog::warn("PoolManager: '{}' was watched by someone else; the pool takes it over",
                         ob.Path());
        // The key is the index the new Member is about to get, so this must come before the
        // push_back. An object the pool already watches keeps its key and just gains another
        // Place.
        ob.SetWatcher(this, static_cast<uint32_t>(members_.size()));
        members_.push_back(Member{&ob, {}});
    }
    const uint32_t key = ob.watchKey();
    const auto position = static_cast<uint32_t>(kind.keys.size());
    kind.keys.push_back(key);
    kind.hidden.resize((kind.keys.size() + 63) / 64);
    members_[key].places.push_back(Place{&kind, position, false});
    SetHidden(kind, position, !ob.activeSelf());
}

bool PoolManager::IsListedIn(const engine::GameObject& ob, const Kind& kind) const {
    // A key set by another watcher says nothing about `members_`, so ownership is checked before
    // it is used as an index.
    if (ob.watcher() != this) return false;
    const Member& member = members_[ob.watchKey()];
    return std::any_of(member.places.begin(), member.places.end(),
                       [&kind](const Place& p) { return p.kind == &kind; });
}

void PoolManager::SetHidden(Kind& kind, uint32_t position, bool hidden) {
    // Position 70, for example, is bit 6 of word 1.
    const uint64_t bit = uint64_t{1} << (position % 64);
    uint64_t& word = kind.hidden[position / 64];
    word = hidden ? word | bit : word & ~bit;
}

void PoolManager::Unlist(Place& place, const engine::GameObject& ob) {
    if (!place.handedOut) return;
    place.handedOut = false;
    ObjectList& out = *place.kind->handedOut;
    // Bullets come back roughly in the order they left: the copy is near the front.
    const auto it = std::find_if(out.begin(), out.end(), [&ob](const auto& h) { return h == &ob; });
    if (it != out.end()) out.erase(it);
}

void PoolManager::OnActiveSelfChanged(engine::GameObject& object, uint32_t key) {
    const bool hidden = !object.activeSelf();
    // An object listed under several kinds becomes free or taken in all of them at once. One shown
    // by other code loses its hidden bit, so Activate passes over it, but it is not listed as
    // handed out.
    for (Place& place : members_[key].places) {
        SetHidden(*place.kind, place.position, hidden);
        if (hidden) Unlist(place, object);
    }
}

void PoolManager::OnObjectDestroying(engine::GameObject& object, uint32_t key) {
    for (Place& place : members_[key].places) {
        // With its bit cleared, the dying copy cannot be chosen, while the other copies keep their
        // positions until DropDead runs.
        SetHidden(*place.kind, place.position, false);
        place.kind->hasDead = true;
        Unlist(place, object);
    }
    object.SetWatcher(nullptr, 0);
}

void PoolManager::AddObjectToDictionary(int groupId, int id, engine::GameObject* ob,
                                        ObjectsByGroup& map) {
    GetOrMakeListObFromDictionary(id, GetOrMakeDicObFromDictionary(groupId, map)).emplace_back(ob);
}

PoolManager::ObjectsById& PoolManager::GetOrMakeDicObFromDictionary(int key, ObjectsByGroup& map) {
    return map[key];
}

PoolManager::ObjectList& PoolManager::GetOrMakeListObFromDictionary(int key, ObjectsById& map) {
    return map[key];
}

PoolManager::Kind* PoolManager::FindKind(int groupId, int id) {
    const auto it = kinds_.find({groupId, id});
    return it == kinds_.end() ? nullptr : &it->second;
}

PoolManager::Kind& PoolManager::GetOrMakeKind(int groupId, int id) {
    Kind& kind = kinds_[{groupId, id}];
    if (!kind.all)
        kind.all =
            &GetOrMakeListObFromDictionary(id, GetOrMakeDicObFromDictionary(groupId, allListObject_));
    return kind;
}

// With repeated ids the first match wins, although WarmUp makes copies for every entry. The
// pointer leads into `listPoolGroup` and is valid only while those vectors stay unchanged.
const PoolObject* PoolManager::FindConfig(int groupId, int id) const {
    const auto g = std::find_if(listPoolGroup.begin(), listPoolGroup.end(),
                                [groupId](const PoolGroup& pg) { return pg.id == groupId; });
    if (g == listPoolGroup.end()) return nullptr;
    const auto o = std::find_if(g->listPoolObject.begin(), g->listPoolObject.end(),
                                [id](const PoolObject& po) { return po.id == id; });
    return o == g->listPoolObject.end() ? nullptr : &*o;
}

}  // namespace framework
