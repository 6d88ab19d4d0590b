#include "framework/singletons/SingletonRegistry.h"

#include "engine/core/Engine.h"

namespace framework {

SingletonRegistry* SingletonRegistry::Current() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::Engine& eng = engine::Engine::Get();
    if (eng.tearingDown()) return nullptr;
    return &eng.Extension<SingletonRegistry>();
}

}  // namespace framework
