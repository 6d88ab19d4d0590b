#pragma once

#include <spdlog/spdlog.h>

#include <exception>
#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/events/EventComponent.h"
#include "framework/singletons/PrefabAttribute.h"
#include "framework/singletons/PrefabLibrary.h"
#include "framework/singletons/TypeNames.h"

namespace framework::common {

/// The older single-instance base for interface objects made from a template. `INSTANCE()`
/// returns the instance; failing that, the object named after T; failing that, a copy of T's
/// template (when T carries `kPrefab`, see PrefabAttribute) placed under "PopupCanvas" (or
/// "Canvas"); failing that, a new empty object named after T kept across scene changes. The T
/// component is added when the object has none. Creation runs under a lock. One instance per
/// running engine.
template <typename T>
class SingletonPrefab : public EventComponent {
public:
    static T* INSTANCE() {
        if (!engine::Engine::HasInstance() || engine::Engine::Get().tearingDown()) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(Lock());
        auto& slot = engine::Engine::Get().Extension<Slot>();
        if (T* t = slot.instance.Get()) return t;

        engine::GameObject* object = engine::Engine::Get().Find(ShortTypeName<T>());
        if (!object) object = FromTemplate();
        if (!object) {
            object = &engine::GameObject::Create(ShortTypeName<T>());
            engine::GameObject::DontDestroyOnLoad(*object);
        }
        T* t = object->GetComponent<T>();
        if (!t) t = &object->template AddComponent<T>();
        slot.instance = t;
        return t;
    }

    /// Whether an instance exists.
    static bool IsAwake() {
        return engine::Engine::HasInstance() &&
               engine::Engine::Get().Extension<Slot>().instance.Get() != nullptr;
    }

    /// Moves this object under `parentObj`, if given.
    void Load(engine::GameObject* parentObj) { SetParent(parentObj); }
    /// Moves this object under `parentGO`, if given.
    void SetParent(engine::GameObject* parentGO) {
        if (parentGO) gameObject().SetParent(parentGO);
    }
    /// For subclasses: put the object back to its starting state.
    virtual void Reset() {}

private:
    struct Slot {
        engine::Handle<T> instance;
    };

    static std::recursive_mutex& Lock() {
        static std::recursive_mutex lock;
        return lock;
    }

    static engine::GameObject* FromTemplate() {
        if constexpr (requires { T::kPrefab; }) {
            const PrefabAttribute attribute = T::kPrefab;
            const std::string path =
                attribute.name && *attribute.name ? attribute.name : ShortTypeName<T>();
            try {
                const Prefab* prefab = PrefabLibrary::Load(path);
                if (!prefab) return nullptr;
                engine::Engine& eng = engine::Engine::Get();
                engine::GameObject* canvas = eng.Find("PopupCanvas");
                if (!canvas) canvas = eng.Find("Canvas");
                engine::GameObject* copy = prefab->Instantiate(canvas);
                if (!copy) return nullptr;
                copy->transform().SetLocalScale(engine::Vec3::One());
                copy->transform().SetLocalPosition({});
                copy->transform().SetSiblingIndex(attribute.siblingIndex);
                return copy;
            } catch (const std::exception& e) {
                spdlog::error("SingletonPrefab: cannot make {} from \"{}\": {}", ShortTypeName<T>(),
                              path, e.what());
                return nullptr;
            }
        } else {
            return nullptr;
        }
    }
};

}  // namespace framework::common
