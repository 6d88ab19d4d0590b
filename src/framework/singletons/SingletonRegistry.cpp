/*
 * Hands out process-wide kind numbers and finds the running engine's registry.
 */
#include "framework/singletons/SingletonRegistry.h"

#include <atomic>

#include "engine/core/Engine.h"

namespace framework {

size_t SingletonRegistry::NewKind() {
    // Atomic, so threads asking at once get different numbers; the first is 0.
    static std::atomic<size_t> next{0};
    return next++;
}

SingletonRegistry* SingletonRegistry::Current() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::Engine& eng = engine::Engine::Get();
    if (eng.tearingDown()) return nullptr;
    return &eng.Extension<SingletonRegistry>();
}

}  // namespace framework
