/*
 * Resolves the scene transition's template, the one set directly before the library path, and
 * fills the tuning fields from JSON.
 */
#include "framework/scenes/BFactory.h"

#include <nlohmann/json.hpp>

#include "framework/singletons/PrefabLibrary.h"

namespace framework {

const Prefab* BFactory::sceneTransitionPrefab() const {
    if (_sceneTransitionPrefab.valid()) return &_sceneTransitionPrefab;
    if (_sceneTransitionPrefabPath.empty()) return nullptr;
    return PrefabLibrary::Load(_sceneTransitionPrefabPath);
}

void from_json(const nlohmann::json& j, BFactory& factory) {
    // The fallback is the field's present value, so a partial asset changes just the keys it has;
    // text where a number belongs throws.
    factory._sceneTransitionFadeInDuration =
        j.value("_sceneTransitionFadeInDuration", factory._sceneTransitionFadeInDuration);
    factory._sceneTransitionLoadDuration =
        j.value("_sceneTransitionLoadDuration", factory._sceneTransitionLoadDuration);
    factory._sceneTransitionFadeOutDuration =
        j.value("_sceneTransitionFadeOutDuration", factory._sceneTransitionFadeOutDuration);
    // The key lacks the field's `Path` ending, yet its value is the library path.
    factory._sceneTransitionPrefabPath =
        j.value("_sceneTransitionPrefab", factory._sceneTransitionPrefabPath);
}

}  // namespace framework
