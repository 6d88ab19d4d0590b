/*
 * Registers the manager through its base, then makes its object outlive scene changes.
 */
#include "framework/scenes/CommonSceneManager.h"

#include "engine/core/GameObject.h"

namespace framework::common {

void SceneManager::Awake() {
    SceneManagerCore::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

}  // namespace framework::common
