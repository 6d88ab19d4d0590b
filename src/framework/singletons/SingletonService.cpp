/*
 * Finds or creates the one root object, remembered through a handle in an engine extension.
 */
#include "framework/singletons/SingletonService.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace framework {
namespace {
struct ServiceRoot {
    engine::Handle<engine::GameObject> root;
};
}  // namespace

engine::Transform* SingletonService::parent() {
    if (!engine::Engine::HasInstance()) return nullptr;
    engine::Engine& eng = engine::Engine::Get();
    if (eng.tearingDown()) return nullptr;
    auto& slot = eng.Extension<ServiceRoot>();
    engine::GameObject* root = slot.root.Get();
    // A root that still resolves but is being destroyed is replaced too, so callers do not get a
    // dying object's transform.
    if (!root || root->isDestroying()) {
        root = &engine::GameObject::Create(kRootName);
        engine::GameObject::DontDestroyOnLoad(*root);
        slot.root = root;
    }
    return &root->transform();
}

}  // namespace framework
