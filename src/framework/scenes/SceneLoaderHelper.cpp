/*
 * Turns a static call into a request on the loader held in the running engine's slot. Load and
 * Reload both go through EnsureLoader, which fills that slot when it is empty; a null result drops
 * the request.
 */
#include "framework/scenes/SceneLoaderHelper.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/scenes/BFactory.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/singletons/AssetSingleton.h"

namespace framework {
namespace {
struct LoaderSlot {
    engine::Handle<SceneLoader> instance;
};
}  // namespace

SceneLoader* SceneLoaderHelper::instance() {
    if (!engine::Engine::HasInstance()) return nullptr;
    return engine::Engine::Get().Extension<LoaderSlot>().instance.Get();
}

SceneLoader* SceneLoaderHelper::EnsureLoader() {
    if (!engine::Engine::HasInstance()) return nullptr;
    auto& slot = engine::Engine::Get().Extension<LoaderSlot>();
    if (SceneLoader* loader = slot.instance.Get()) return loader;
    const BFactory* factory = AssetSingleton<BFactory>::instance();
    // Each step passes null on, so a missing asset, template or component ends in the one error
    // branch below.
    const Prefab* prefab = factory ? factory->sceneTransitionPrefab() : nullptr;
    engine::GameObject* copy = prefab ? prefab->Instantiate() : nullptr;
    SceneLoader* loader = copy ? copy->GetComponentInChildren<SceneLoader>(true) : nullptr;
    if (!loader) {
        // A copy without a loader is of no use. The slot stays empty on failure, so the next call
        // tries again.
        if (copy) engine::GameObject::Destroy(copy);
        spdlog::error("SceneLoaderHelper: no scene transition template with a SceneLoader");
        return nullptr;
    }
    loader->Construct();
    engine::GameObject::DontDestroyOnLoad(loader->gameObject());
    slot.instance = loader;
    return loader;
}

void SceneLoaderHelper::Load(int sceneIndex) {
    if (SceneLoader* loader = EnsureLoader()) loader->Load(sceneIndex);
}

void SceneLoaderHelper::Reload() {
    if (SceneLoader* loader = EnsureLoader()) loader->Reload();
}

}  // namespace framework
