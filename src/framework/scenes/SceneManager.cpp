/*
 * Keeps the manager that awoke last in a per-engine slot, so one created by a later scene replaces
 * the earlier one as INSTANCE.
 */
#include "framework/scenes/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace framework {
namespace {
struct InstanceSlot {
    engine::Handle<SceneManager> instance;
};
}  // namespace

SceneManager* SceneManager::INSTANCE() {
    if (!engine::Engine::HasInstance()) return nullptr;
    return engine::Engine::Get().Extension<InstanceSlot>().instance.Get();
}

void SceneManager::Awake() {
    engine::Engine::Get().Extension<InstanceSlot>().instance = this;
}

}  // namespace framework
