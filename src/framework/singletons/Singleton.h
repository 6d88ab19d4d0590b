#pragma once

#include <spdlog/spdlog.h>

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/singletons/TypeNames.h"

namespace framework::common {

/// The older self-creating single instance: `Instance()` finds the live T or makes one on a new
/// object "(Singleton) {type name}" kept across scene changes and runs its `Init()` once. Once an
/// instance has been destroyed (or the app quits) it answers null, so nothing is recreated while
/// the world is torn down. Creation runs under a lock. One instance per running engine.
template <typename T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!engine::Engine::HasInstance()) return nullptr;
        engine::Engine& eng = engine::Engine::Get();
        if (eng.tearingDown() || eng.application().isQuitting()) return nullptr;
        auto& slot = eng.Extension<Slot>();
        if (slot.applicationIsQuitting) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(Lock());
        if (T* t = slot.instance.Get()) return t;

        const auto found = eng.FindObjectsOfType<T>();
        if (found.size() > 1)
            spdlog::error("Singleton: {} objects of {} exist; there should never be more than one",
                          found.size(), FullTypeName<T>());
        if (!found.empty()) {
            slot.instance = found.front();
            return found.front();
        }
        engine::GameObject& object = engine::GameObject::Create("(Singleton) " + FullTypeName<T>());
        engine::GameObject::DontDestroyOnLoad(object);
        T& created = object.template AddComponent<T>();
        slot.instance = &created;
        static_cast<Singleton<T>&>(created).Init();
        return &created;
    }

    /// Set once an instance was destroyed or saw the app quit.
    static bool applicationIsQuitting() {
        return engine::Engine::HasInstance() &&
               engine::Engine::Get().Extension<Slot>().applicationIsQuitting;
    }

protected:
    /// Runs once on an instance that Instance() created.
    virtual void Init() {}

    void OnDestroy() override { MarkQuitting(); }
    void OnApplicationQuit() override { MarkQuitting(); }

private:
    struct Slot {
        engine::Handle<T> instance;
        bool applicationIsQuitting = false;
    };
    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static void MarkQuitting() {
        if (engine::Engine::HasInstance())
            engine::Engine::Get().Extension<Slot>().applicationIsQuitting = true;
    }
};

}  // namespace framework::common
