/*
 * Passes button clicks to the shared scene loader, which ignores them while a transition runs.
 */
#include "framework/scenes/UIButtonLoadScene.h"

#include "framework/scenes/SceneLoaderHelper.h"

namespace framework {

void UIButtonLoadScene::Button_OnClick() {
    SceneLoaderHelper::Load(_sceneIndex);
}

void UIButtonReloadScene::Button_OnClick() {
    SceneLoaderHelper::Reload();
}

}  // namespace framework
