#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/singletons/TypeNames.h"

namespace framework::common {

/// The older, simplest single instance: an object registers itself when created (Awake), and
/// `INSTANCE()` makes an object named after T with a T when none is registered. One instance per
/// running engine; subclasses that override Awake call the base first.
template <typename T>
class BaseInstance : public engine::Component {
public:
    static T* INSTANCE() {
        if (!engine::Engine::HasInstance() || engine::Engine::Get().tearingDown()) return nullptr;
        auto& slot = engine::Engine::Get().Extension<Slot>();
        if (T* t = slot.instance.Get()) return t;
        T& created = engine::GameObject::Create(ShortTypeName<T>()).template AddComponent<T>();
        slot.instance = &created;
        return &created;
    }

protected:
    void Awake() override {
        if (engine::Engine::HasInstance())
            engine::Engine::Get().Extension<Slot>().instance = static_cast<T*>(this);
    }

private:
    struct Slot {
        engine::Handle<T> instance;
    };
};

}  // namespace framework::common
