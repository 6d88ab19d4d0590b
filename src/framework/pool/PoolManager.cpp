#include "framework/pool/PoolManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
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

void PoolManager::Start() {
    WarmUp();
}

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
    ObjectList* all = FindList(groupId, id, allListObject_);
    if (!all) return nullptr;

    engine::GameObject* chosen = FirstHiddenDroppingDead(*all);
    if (!chosen) {
        const PoolObject* config = FindConfig(groupId, id);
        if (!config) return nullptr;
        chosen = MakeNewObject(groupId, id, config->ob);
        if (!chosen) return nullptr;
    }
    chosen->SetActive(true);

    ObjectList& handedOut = GetOrMakeListObFromDictionary(
        id, GetOrMakeDicObFromDictionary(groupId, allListObjectActivate_));
    // One pass: drop the copies that died or hid themselves, and see whether `chosen` is listed.
    bool listed = false;
    std::erase_if(handedOut, [chosen, &listed](const auto& h) {
        const engine::GameObject* o = LiveObject(h);
        if (!o || !o->activeSelf()) return true;
        listed = listed || o == chosen;
        return false;
    });
    if (!listed) handedOut.emplace_back(chosen);
    return chosen;
}

void PoolManager::Deactivate(int groupId, int id, engine::GameObject* ob) {
    ObjectList* handedOut = FindList(groupId, id, allListObjectActivate_);
    if (!handedOut || !ob) return;
    ob->SetActive(false);
    std::erase_if(*handedOut, [ob](const auto& h) {
        const engine::GameObject* o = LiveObject(h);
        return !o || o == ob;
    });
    ObjectList& all =
        GetOrMakeListObFromDictionary(id, GetOrMakeDicObFromDictionary(groupId, allListObject_));
    if (std::none_of(all.begin(), all.end(), [ob](const auto& h) { return h.Get() == ob; }))
        all.emplace_back(ob);
}

engine::GameObject* PoolManager::FirstHiddenDroppingDead(ObjectList& list) {
    // A copy moved into a scene that unloaded has died; the survivors keep their order.
    engine::GameObject* first = nullptr;
    auto kept = list.begin();
    for (auto it = list.begin(); it != list.end(); ++it) {
        engine::GameObject* o = LiveObject(*it);
        if (!o) continue;
        if (!first && !o->activeSelf()) first = o;
        if (kept != it) *kept = std::move(*it);
        ++kept;
    }
    list.erase(kept, list.end());
    return first;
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
    copy->SetActive(false);
    return copy;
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

PoolManager::ObjectList* PoolManager::FindList(int groupId, int id, ObjectsByGroup& map) {
    const auto g = map.find(groupId);
    if (g == map.end()) return nullptr;
    const auto o = g->second.find(id);
    return o == g->second.end() ? nullptr : &o->second;
}

const PoolObject* PoolManager::FindConfig(int groupId, int id) const {
    const auto g = std::find_if(listPoolGroup.begin(), listPoolGroup.end(),
                                [groupId](const PoolGroup& pg) { return pg.id == groupId; });
    if (g == listPoolGroup.end()) return nullptr;
    const auto o = std::find_if(g->listPoolObject.begin(), g->listPoolObject.end(),
                                [id](const PoolObject& po) { return po.id == id; });
    return o == g->listPoolObject.end() ? nullptr : &*o;
}

}  // namespace framework
