#pragma once

#include <spdlog/spdlog.h>

#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/singletons/MonoCached.h"
#include "framework/singletons/SingletonRegistry.h"
#include "framework/singletons/SingletonService.h"
#include "framework/singletons/TypeNames.h"

namespace framework {

/// A manager of which exactly one exists at a time, reached by `T::instance()`:
///
///   class GameManager : public framework::MonoSingleton<GameManager> { ... };
///   GameManager::instance()->level = 3;
///
/// `instance()` returns the registered one; failing that, a live T found in the loaded scenes;
/// failing that, a new object named after T's full type name ("Game.GameManager") with a default
/// T. It returns null once the app is quitting (and while the engine is torn down).
///
/// When a T is created (Awake) and another instance already exists, the new one destroys its
/// whole object. Otherwise it registers; if `dontDestroyOnLoad()` (true unless overridden) it
/// moves under the persistent "Singletons" root and survives scene changes, else it belongs to
/// its scene and unregisters when the scene goes. Instances are kept in the engine's
/// SingletonRegistry, so every new engine starts without any.
///
/// Subclasses that override Awake, OnDestroy or OnApplicationQuit call the base first; after
/// MonoSingleton::Awake, `isSingletonInstance()` is false on a duplicate that is going away.
/// Main thread only, no lock.
template <typename T>
class MonoSingleton : public MonoCached {
public:
    static T* instance() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry || engine::Engine::Get().application().isQuitting()) return nullptr;
        SingletonRegistry::Slot& slot = Slot(*registry);
        if (slot.applicationIsQuitting) return nullptr;
        if (engine::Component* c = slot.instance.Get()) return static_cast<T*>(c);
        if (T* found = FindLive()) {
            slot.instance = found;
            return found;
        }
        engine::GameObject& object = engine::GameObject::Create(FullTypeName<T>());
        T& created = object.AddComponent<T>();  // its Awake registers it
        if (!slot.instance.Get()) slot.instance = &created;
        return static_cast<T*>(slot.instance.Get());
    }

    /// The registered instance, or null (none registered, or the app is quitting); never
    /// creates one. One registry lookup: cheap enough for every frame.
    static T* existing() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry || engine::Engine::Get().application().isQuitting()) return nullptr;
        const SingletonRegistry::Slot& slot = Slot(*registry);
        if (slot.applicationIsQuitting) return nullptr;
        return static_cast<T*>(slot.instance.Get());
    }

    /// Whether an instance is registered; never creates one.
    static bool hasInstance() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        return registry && Slot(*registry).instance.Get() != nullptr;
    }

    /// Set whenever an object of this kind is destroyed, cleared when one registers.
    static bool isDestroyed() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        return registry && Slot(*registry).isDestroyed;
    }

    /// This object is the registered instance.
    bool isSingletonInstance() const {
        SingletonRegistry* registry = SingletonRegistry::Current();
        return registry && Slot(*registry).instance.Get() == this;
    }

protected:
    /// Whether the manager survives scene changes (under "Singletons").
    virtual bool dontDestroyOnLoad() const { return true; }

    void Awake() override {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return;
        SingletonRegistry::Slot& slot = Slot(*registry);
        engine::Component* existing = slot.instance.Get();
        if (!existing && !engine::Engine::Get().application().isQuitting())
            existing = FindLive();  // may be this very object
        if (existing && existing != this) {
            slot.instance = existing;
            spdlog::warn("{}: another instance exists on '{}'; '{}' removes itself",
                         FullTypeName<T>(), existing->gameObject().Path(), gameObject().Path());
            engine::GameObject::Destroy(&gameObject());
            return;
        }
        slot.instance = this;
        slot.isDestroyed = false;
        if (dontDestroyOnLoad()) {
            if (engine::Transform* root = SingletonService::parent())
                gameObject().SetParent(&root->gameObject());
        }
    }

    void OnDestroy() override {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return;
        SingletonRegistry::Slot& slot = Slot(*registry);
        if (slot.instance.Get() == this) slot.instance.Reset();
        slot.isDestroyed = true;
    }

    void OnApplicationQuit() override {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return;
        SingletonRegistry::Slot& slot = Slot(*registry);
        slot.instance.Reset();
        slot.isDestroyed = true;
        slot.applicationIsQuitting = true;
    }

private:
    static SingletonRegistry::Slot& Slot(SingletonRegistry& registry) {
        static const size_t kind = SingletonRegistry::NewKind();
        return registry.SlotOf(kind);
    }

    /// A live T of the loaded scenes (active and enabled, not being destroyed).
    static T* FindLive() {
        for (T* t : engine::Engine::Get().FindObjectsOfType<T>())
            if (!t->gameObject().isDestroying()) return t;
        return nullptr;
    }
};

}  // namespace framework
